#pragma once
// A tween whose value is computed by the caller: `capture` runs when it
// starts, `apply` on each evaluation with the linear fraction of the loop
// (0..1, reversed on backward loops). Punches, jumps and delayed calls are
// built on it; a delayed call has neither function.

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace eng::tw {

class CustomTween final : public Tween {
 public:
  using Capturer = std::function<void()>;
  using Applier = std::function<void(float t, const CustomTween& self)>;

  CustomTween(float duration, Capturer capture, Applier apply)
      : Tween(duration), capture_(std::move(capture)), apply_(std::move(apply)) {}

  // The tween's ease at t (for appliers that ease pieces of the time line).
  float Eased(float t) const { return EaseAt(t); }

 protected:
  void Capture() override {
    if (capture_) capture_();
  }
  void Render(double loopPos, int, bool backward) override {
    if (apply_) apply_(LoopFraction(loopPos, backward), *this);
  }

 private:
  Capturer capture_;
  Applier apply_;
};

}  // namespace eng::tw
