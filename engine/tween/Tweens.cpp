/*
 * Builds the library's ready-made tweens out of value tweens, custom tweens and sequences, all
 * created in the run's TweenManager. The transform and material factories pass through a null
 * check, then wrap a weak reference in closures that read the start value when the tween captures
 * it and write each step. Those closures check the reference every time, so a target that dies in
 * mid-tween is left alone. Punches and jumps precompute their path in a capture closure and share
 * it with the closure that applies it. The target is set on the tween so that Kill by target can
 * find it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/CustomTween.h"
#include "engine/tween/FactoryHelpers.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace eng::tw {

namespace {

TweenManager& M() { return TweenManager::Get(); }

using detail::Skipped;

// Adapts a by-value setter to the const reference setter that ValueTween stores. The wrapper
// itself is never empty, so ValueTween's own check on its setter would pass even for an empty
// `set`; the test inside the wrapper is what prevents that call.
template <class T>
Tween& Value(std::function<T()> get, std::function<void(T)> set, T to, float duration,
             typename ValueTween<T>::EndRule rule = {}) {
  auto setter = [set = std::move(set)](const T& v) {
    if (set) set(v);
  };
  return M().Create<ValueTween<T>>(std::move(get), std::move(setter), to, duration, std::move(rule));
}

// Transform properties read and written through a weak handle, so that a
// tween inside a sequence whose transform is gone writes nothing.
enum class Prop { Position, LocalPosition, LocalScale };

Vec3 Read(Transform* t, Prop p) {
  switch (p) {
    case Prop::Position: return t->position();
    case Prop::LocalPosition: return t->localPosition();
    case Prop::LocalScale: return t->localScale();
  }
  return {};
}
void Write(Transform* t, Prop p, Vec3 v) {
  switch (p) {
    case Prop::Position: t->set_position(v); break;
    case Prop::LocalPosition: t->set_localPosition(v); break;
    case Prop::LocalScale: t->set_localScale(v); break;
  }
}

Tween& VecProp(const char* name, Transform* t, Prop p, Vec3 to, float duration) {
  if (!t) return Skipped(name);
  Ref<Transform> r = t;
  // The getter runs when the tween captures its start, not here, so the tween starts from wherever
  // the transform is by then.
  return Value<Vec3>([r, p] { return r ? Read(r.get(), p) : Vec3{}; },
                     [r, p](Vec3 v) {
                       if (r) Write(r.get(), p, v);
                     },
                     to, duration)
      .SetTarget(t);
}

// Tweens one component of a vector property; `axis` indexes the vector and must be 0, 1 or 2 for
// x, y or z.
Tween& AxisProp(const char* name, Transform* t, Prop p, int axis, float to, float duration) {
  if (!t) return Skipped(name);
  Ref<Transform> r = t;
  return Value<float>([r, p, axis] { return r ? Read(r.get(), p)[axis] : 0.f; },
                      [r, p, axis](float v) {
                        if (!r) return;
                        // The whole vector is read again at each write, so the other two axes keep
                        // what other code or tweens gave them. MoveX and MoveY can therefore run
                        // on one transform at the same time.
                        Vec3 cur = Read(r.get(), p);
                        cur[axis] = v;
                        Write(r.get(), p, cur);
                      },
                      to, duration)
      .SetTarget(t);
}

Tween& EulerProp(const char* name, Transform* t, bool local, Vec3 euler, float duration, RotateMode mode) {
  if (!t) return Skipped(name);
  Ref<Transform> r = t;
  // Left empty for FastBeyond360, so the angles are used as given: from 0 to 720 makes two full
  // turns.
  ValueTween<Vec3>::EndRule rule;
  if (mode == RotateMode::Fast) {
    // Each end angle moved by whole turns to within 180 degrees of the start.
    rule = [](const Vec3& start, const Vec3& end) {
      Vec3 e = end;
      // From 350 to 10 the difference is 20, so the end becomes 370 and the axis turns 20 degrees
      // forward instead of 340 back.
      for (int i = 0; i < 3; ++i) e[i] = start[i] + Mathf::DeltaAngle(start[i], end[i]);
      return e;
    };
  }
  Tween& tw = Value<Vec3>([r, local] { return r ? (local ? r->localEulerAngles() : r->eulerAngles()) : Vec3{}; },
                          [r, local](Vec3 v) {
                            if (!r) return;
                            if (local)
                              r->set_localEulerAngles(v);
                            else
                              r->set_eulerAngles(v);
                          },
                          euler, duration, std::move(rule));
  return tw.SetTarget(t);
}

// Splits the duration into segments that swing out, back and out again with shrinking reach, and
// return to the start value in the last one. The segments are computed at capture, because they
// are offsets from the start value.
Tween& Punch(const char* name, Transform* t, Prop p, Vec3 punch, float duration, int vibrato, float elasticity) {
  if (!t) return Skipped(name);
  struct Segments {
    Vec3 start;
    std::vector<float> ends;    // cumulative end of each segment, as a fraction of the duration
    std::vector<Vec3> targets;  // value at each segment's end
  };
  // Shared by both closures: capture fills it and apply reads it.
  auto seg = std::make_shared<Segments>();
  Ref<Transform> r = t;
  const float d = duration;
  // This must come before the clamp, which would let a NaN through.
  if (!std::isfinite(elasticity)) elasticity = 1;
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  auto capture = [seg, r, p, punch, d, vibrato, elasticity] {
    seg->start = r ? Read(r.get(), p) : Vec3{};
    // At least two segments are needed, one out and one back. A vibrato of 10 over 0.5 seconds
    // gives 5.
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * d));
    const float s = punch.magnitude();
    // Segment i gets a share of i + 1 out of 1 + 2 + ... + n, so later swings last longer. With n
    // = 4 the total is 10 and the segments end at 0.1, 0.3, 0.6 and 1.
    const float total = static_cast<float>(n) * static_cast<float>(n + 1) / 2;
    seg->ends.assign(n, 0);
    seg->targets.assign(n, seg->start);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
      sum += static_cast<float>(i + 1);
      // The last end is set to exactly 1, so that rounding in the sum cannot leave a gap before
      // the end.
      seg->ends[i] = i == n - 1 ? 1.f : sum / total;
      Vec3 offset;
      if (i == 0) {
        offset = punch;
      } else if (i < n - 1) {
        // The reach falls in equal steps. For a punch of length 1 with n = 4, segment 1 reaches
        // 0.75 backward (times elasticity) and segment 2 reaches 0.5 forward. With elasticity 0
        // the backward swings stop at the start value.
        const float si = s - static_cast<float>(i) * s / static_cast<float>(n);
        offset = i % 2 == 1 ? -Vec3::ClampMagnitude(punch, si * elasticity) : Vec3::ClampMagnitude(punch, si);
      }
      seg->targets[i] = seg->start + offset;
    }
  };
  auto apply = [seg, r, p](float f, const CustomTween& self) {
    // The segment list is empty until capture has run.
    if (!r || seg->ends.empty()) return;
    // Writes the captured start itself, so repeated punches do not build up rounding drift.
    if (f >= 1) {
      Write(r.get(), p, seg->start);
      return;
    }
    // Finds the segment that holds f. With ends 0.1, 0.3, 0.6 and 1, f = 0.45 picks segment 2,
    // which begins at 0.3, so `local` is 0.5.
    std::size_t i = 0;
    while (i + 1 < seg->ends.size() && f >= seg->ends[i]) ++i;
    const float begin = i == 0 ? 0.f : seg->ends[i - 1];
    const Vec3 from = i == 0 ? seg->start : seg->targets[i - 1];
    const float len = seg->ends[i] - begin;
    const float local = len > 0 ? std::clamp((f - begin) / len, 0.f, 1.f) : 1.f;
    const Vec3 to = seg->targets[i];
    // The ease shapes each swing separately, not the punch as a whole.
    Write(r.get(), p, from + (to - from) * self.Eased(local));
  };
  return M().Create<CustomTween>(duration, std::move(capture), std::move(apply)).SetTarget(t);
}

}  // namespace

Tween& To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Value<float>(std::move(get), std::move(set), to, duration);
}
Tween& ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
  return Value<Vec2>(std::move(get), std::move(set), to, duration);
}
Tween& ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  return Value<Vec3>(std::move(get), std::move(set), to, duration);
}
Tween& ToColor(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to, float duration) {
  return Value<eng::Color>(std::move(get), std::move(set), to, duration);
}
Tween& ToRotation(std::function<Quat()> get, std::function<void(Quat)> set, Quat to, float duration) {
  return Value<Quat>(std::move(get), std::move(set), to, duration);
}

Tween& Move(Transform* t, Vec3 to, float d) { return VecProp("Move", t, Prop::Position, to, d); }
Tween& MoveX(Transform* t, float to, float d) { return AxisProp("MoveX", t, Prop::Position, 0, to, d); }
Tween& MoveY(Transform* t, float to, float d) { return AxisProp("MoveY", t, Prop::Position, 1, to, d); }
Tween& MoveZ(Transform* t, float to, float d) { return AxisProp("MoveZ", t, Prop::Position, 2, to, d); }
Tween& LocalMove(Transform* t, Vec3 to, float d) { return VecProp("LocalMove", t, Prop::LocalPosition, to, d); }
Tween& LocalMoveX(Transform* t, float to, float d) { return AxisProp("LocalMoveX", t, Prop::LocalPosition, 0, to, d); }
Tween& LocalMoveY(Transform* t, float to, float d) { return AxisProp("LocalMoveY", t, Prop::LocalPosition, 1, to, d); }
Tween& LocalMoveZ(Transform* t, float to, float d) { return AxisProp("LocalMoveZ", t, Prop::LocalPosition, 2, to, d); }

Tween& Rotate(Transform* t, Vec3 euler, float d, RotateMode mode) {
  return EulerProp("Rotate", t, false, euler, d, mode);
}
Tween& LocalRotate(Transform* t, Vec3 euler, float d, RotateMode mode) {
  return EulerProp("LocalRotate", t, true, euler, d, mode);
}

Tween& LookAt(Transform* t, Vec3 worldTarget, float d) {
  if (!t) return Skipped("LookAt");
  Ref<Transform> r = t;
  // The rule ignores the end it is passed, so the identity given below is only a placeholder. The
  // direction is worked out at capture, from where the transform is then.
  auto rule = [r, worldTarget](const Quat& start, const Quat&) {
    if (!r) return start;
    const Vec3 dir = worldTarget - r->position();
    // A target at the transform's own position gives no direction to look in, so the rotation
    // stays as it is.
    return dir.sqrMagnitude() < 1e-12f ? start : Quat::LookRotation(dir);
  };
  return Value<Quat>([r] { return r ? r->rotation() : Quat::identity; },
                     [r](Quat q) {
                       if (r) r->set_rotation(q);
                     },
                     Quat::identity, d, rule)
      .SetTarget(t);
}

Tween& Scale(Transform* t, Vec3 to, float d) { return VecProp("Scale", t, Prop::LocalScale, to, d); }
Tween& Scale(Transform* t, float uniform, float d) {
  return VecProp("Scale", t, Prop::LocalScale, Vec3(uniform, uniform, uniform), d);
}
Tween& ScaleX(Transform* t, float to, float d) { return AxisProp("ScaleX", t, Prop::LocalScale, 0, to, d); }
Tween& ScaleY(Transform* t, float to, float d) { return AxisProp("ScaleY", t, Prop::LocalScale, 1, to, d); }
Tween& ScaleZ(Transform* t, float to, float d) { return AxisProp("ScaleZ", t, Prop::LocalScale, 2, to, d); }

Tween& PunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch("PunchScale", t, Prop::LocalScale, punch, d, vibrato, elasticity);
}
Tween& PunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch("PunchPosition", t, Prop::LocalPosition, punch, d, vibrato, elasticity);
}

Sequence& Jump(Transform* t, Vec3 end, float jumpPower, int numJumps, float d) {
  // Created before the null check because the function returns a reference: without a target the
  // caller still gets a sequence to chain on, already killed.
  Sequence& seq = NewSequence();
  if (!t) {
    Debug::LogWarning("Tween: Jump was given no target; the tween is skipped");
    seq.Kill();
    return seq;
  }
  struct State {
    Vec3 start, end;
  };
  auto st = std::make_shared<State>();
  Ref<Transform> r = t;
  Ref<Tween> seqRef = &seq;
  const int jumps = std::max(1, numJumps);
  auto capture = [st, r, end, seqRef] {
    st->start = r ? r->position() : Vec3{};
    // Read at capture, since the caller can only make the returned sequence relative after this
    // function has ended.
    const bool relative = seqRef && seqRef->relative();
    st->end = relative ? st->start + end : end;
  };
  auto apply = [st, r, jumpPower, jumps](float f, const CustomTween&) {
    if (!r) return;
    if (f >= 1) {
      r->set_position(st->end);
      return;
    }
    Vec3 p = st->start + (st->end - st->start) * f;
    // Within each arc: rise by jumpPower with out-quad, fall back with in-quad.
    const float arcs = f * static_cast<float>(jumps);
    // Position within the current arc, from 0 to 1. With two jumps, f = 0.375 gives arcs = 0.75
    // and u = 0.75, halfway down the first arc, where h is 1 - 0.25 = 0.75.
    const float u = arcs - std::floor(arcs);
    const float h = u < 0.5f ? Evaluate(Ease::OutQuad, u * 2) : 1 - Evaluate(Ease::InQuad, (u - 0.5f) * 2);
    p.y += jumpPower * h;
    r->set_position(p);
  };
  Tween& arc = M().Create<CustomTween>(d, std::move(capture), std::move(apply));
  // The inner tween stays linear and its apply closure does no easing, which leaves the ease to
  // the sequence.
  arc.SetEase(Ease::Linear).SetTarget(t);
  seq.Insert(0, arc);
  // The manager's Kill skips nested tweens, so the sequence needs the target itself to be found by
  // it.
  seq.SetTarget(t);
  return seq;
}

Tween& Color(Material* m, eng::Color to, float d) {
  if (!m) return Skipped("Color");
  Ref<Material> r = m;
  return Value<eng::Color>([r] { return r ? r->color : eng::Color(); },
                           [r](eng::Color c) {
                             if (r) r->color = c;
                           },
                           to, d)
      .SetTarget(m);
}
Tween& Fade(Material* m, float alpha, float d) {
  if (!m) return Skipped("Fade");
  Ref<Material> r = m;
  // Touches alpha only, so the other channels can change while the fade runs.
  return Value<float>([r] { return r ? r->color.a : 0.f; },
                      [r](float a) {
                        if (r) r->color.a = a;
                      },
                      alpha, d)
      .SetTarget(m);
}

Tween& DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // With no length and nothing to capture or apply, the delay makes up the whole wait. No target
  // is set either, so Kill by target finds this tween only if the caller sets one.
  Tween& t = M().Create<CustomTween>(0.f, nullptr, nullptr);
  t.SetDelay(delay)
      .SetUpdate(UpdateType::Normal, ignoreTimeScale)
      .SetEase(Ease::Linear)
      .OnComplete(std::move(callback));
  return t;
}

Sequence& NewSequence() { return M().Create<Sequence>(); }

int Kill(Object* target, bool complete) { return M().Kill(target, complete); }
int Kill(std::string_view id, bool complete) { return M().Kill(id, complete); }
int ActiveCount() {
  // Without a manager there are no tweens to count, hence 0.
  auto* m = Runtime::Get().FindService<TweenManager>();
  return m ? m->activeCount() : 0;
}

}  // namespace eng::tw
