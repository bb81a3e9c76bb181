#pragma once
// A tween of one value read through a getter and written through a setter:
// value = start + (end - start) * ease(t). Floats, vectors and colours mix
// linearly; rotations (Quat) by spherical interpolation, where "relative"
// means the end is start * given.

#include <functional>
#include <utility>

#include "engine/math/color/Color.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/math/vector/Vec4.h"
#include "engine/tween/Tween.h"

namespace eng::tw {

// How a value type adds, mixes and moves on by whole loops.
template <class T>
struct TweenValue {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Mix(const T& a, const T& b, float k) { return a + (b - a) * k; }
  static T Advance(const T& v, const T& start, const T& end, int loops) {
    return v + (end - start) * static_cast<float>(loops);
  }
};
template <>
struct TweenValue<Quat> {
  static Quat Add(const Quat& a, const Quat& b) { return a * b; }
  static Quat Mix(const Quat& a, const Quat& b, float k) { return Quat::SlerpUnclamped(a, b, k); }
  static Quat Advance(const Quat& v, const Quat&, const Quat&, int) { return v; }
};

template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Adjusts the end once the start is known (after the relative offset).
  using EndRule = std::function<T(const T& start, const T& end)>;

  ValueTween(Getter get, Setter set, T end, float duration, EndRule rule = {})
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), given_(end), end_(end), rule_(std::move(rule)) {}

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Capture() override {
    start_ = get_ ? get_() : T{};
    end_ = relative() ? TweenValue<T>::Add(start_, given_) : given_;
    if (rule_) end_ = rule_(start_, end_);
  }
  void Render(double loopPos, int loopIndex, bool backward) override {
    const float f = LoopFraction(loopPos, backward);
    T v = f >= 1 ? end_ : f <= 0 ? start_ : TweenValue<T>::Mix(start_, end_, EaseAt(f));
    if (loopType() == LoopType::Incremental && loopIndex > 0) v = TweenValue<T>::Advance(v, start_, end_, loopIndex);
    if (set_) set_(v);
  }

 private:
  Getter get_;
  Setter set_;
  T given_, start_{}, end_;
  EndRule rule_;
};

}  // namespace eng::tw
