/*
 * Runs the life of one tween: settings, delay, loops, callbacks and death. Advance counts the
 * delay down and then passes the new position to Goto, which begins the tween on first use,
 * renders the loop ends it crossed and then the current position. Complete, Restart and an owning
 * sequence use Goto too. User callbacks run in the middle of these steps and may kill the tween,
 * so killed_ is checked again before the work goes on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"

namespace eng::tw {

namespace {
constexpr double kTweenTol = Clock::kTolerance;

void WarnTween(std::string_view what) { Debug::LogWarning(std::string("Tween: ") + std::string(what)); }

bool ValidSeconds(float s) { return std::isfinite(s) && s >= 0; }
}  // namespace

Tween::Tween(double duration) {
  if (std::isfinite(duration) && duration >= 0) {
    // A rejected duration leaves duration_ at 0, so the tween ends at its first evaluation.
    duration_ = duration;
  } else {
    WarnTween("the duration must be a finite number of seconds, at least 0; 0 is used");
  }
}

Tween::~Tween() = default;

// ---- settings -----------------------------------------------------------------

Tween& Tween::SetEase(Ease e) {
  ease_ = e;
  // Clears what earlier ease calls left behind. The longer overloads call this one first and then
  // store their own values; the other order would lose them.
  overshoot_ = kDefaultOvershoot;
  period_ = 0;
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(Ease e, float overshoot) {
  SetEase(e);
  if (std::isfinite(overshoot)) overshoot_ = overshoot;
  return *this;
}
Tween& Tween::SetEase(Ease e, float amplitude, float period) {
  SetEase(e, amplitude);
  if (std::isfinite(period) && period >= 0) period_ = period;
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  ease_ = Ease::Unset;
  // EaseAt prefers the curve over ease_ until another SetEase call resets it.
  curve_ = curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (nested_) {
    WarnTween("the delay of a tween already placed in a sequence cannot change; ignored");
  } else if (!ValidSeconds(seconds)) {
    WarnTween("the delay must be a finite number of seconds, at least 0; ignored");
  } else {
    delay_ = seconds;
  }
  return *this;
}

Tween& Tween::SetLoops(int n, LoopType type) {
  if (nested_) {
    WarnTween("the loops of a tween already placed in a sequence cannot change; ignored");
    return *this;
  }
  // Stores -1 for endless, otherwise at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3.
  loops_ = n < 0 ? -1 : std::max(1, n);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  updateType_ = type;
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}
// Also puts the update type back to Normal; to keep another type, use the two-argument form.
Tween& Tween::SetUpdate(bool ignoreTimeScale) { return SetUpdate(UpdateType::Normal, ignoreTimeScale); }

Tween& Tween::SetLink(GameObject* owner) {
  link_ = owner;
  // Remembers that an owner was given, so LinkLost can tell a destroyed owner from a tween that
  // was not linked.
  linkSet_ = owner != nullptr;
  return *this;
}
Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  targetSet_ = target != nullptr;
  const std::uint64_t key = target ? TweenManager::KeyOf(target->handle()) : 0;
  // The manager finds tweens by this key, so a changed target must be moved from the old key to
  // the new one. Without a manager only the key is stored.
  if (key != targetKey_) {
    const std::uint64_t old = targetKey_;
    targetKey_ = key;
    if (auto* m = Runtime::Get().FindService<TweenManager>()) m->Index(this, old, key);
  }
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
  onStart_ = std::move(f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  onUpdate_ = std::move(f);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
  onStepComplete_ = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  onComplete_ = std::move(f);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  onKill_ = std::move(f);
  return *this;
}

// ---- control ------------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (nested_) {
    WarnTween("a tween inside a sequence dies with its sequence; kill the sequence instead");
    return;
  }
  if (complete && !complete_) {
    Complete();
    // With auto-kill on, Complete has already ended the tween; with it off, the tween is still
    // alive and dies below.
    if (killed_) return;
  }
  Die(false);
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  if (nested_) {
    WarnTween("a tween inside a sequence completes with its sequence; complete the sequence instead");
    return;
  }
  // Completing skips what is left of the delay, but Begin still has to capture the start value
  // before an end can be rendered.
  delayDone_ = true;
  Begin();
  if (killed_) return;
  if (loops_ >= 0) {
    Goto(FullDuration());
    return;
  }
  // Without an end: stop at the end of the loop being played.
  Render(duration_, completedLoops_, IsBackward(completedLoops_));
  // With 2 s loops and three of them completed, the position becomes 8, the end of the fourth.
  // Goto cannot be used here because the full duration is infinite.
  position_ = (completedLoops_ + 1) * duration_;
  Fire(onUpdate_);
  if (killed_) return;
  complete_ = true;
  Fire(onComplete_);
  if (autoKill_ && !killed_) Die(false);
}

void Tween::Pause() { paused_ = true; }
void Tween::Play() { paused_ = false; }

void Tween::Restart() {
  if (killed_ || nested_) return;
  paused_ = false;
  delayElapsed_ = 0;
  delayDone_ = false;
  // Puts the start value back at once, before the delay runs again. A tween that has not begun has
  // no captured start to show. begun_ stays set, so the start is not read again and OnStart does
  // not fire again.
  if (begun_) Goto(0);
  ResetPlayhead();
}

void Tween::ResetPlayhead() {
  // The delay fields are left alone: Restart resets them itself, and a nested tween must keep its
  // delay marked as done.
  position_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  OnLoopRestart();
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(duration_);
  return static_cast<float>(FullDuration());
}

double Tween::FullDuration() const {
  // Infinity lets the clamp in Goto leave an endless tween's position without an upper limit.
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

TweenHandle Tween::handle() const { return TweenHandle(const_cast<Tween*>(this)); }

WaitUntil Tween::AsWait() const { return handle().AsWait(); }

// ---- playing ------------------------------------------------------------------

float Tween::EaseAt(float t) const {
  if (curve_) return curve_->Evaluate(t);
  return Evaluate(ease_ == Ease::Unset ? defaultEase_ : ease_, t, overshoot_, period_);
}

float Tween::LoopFraction(double loopPos, bool backward) const {
  float f;
  // A zero duration counts as the end, which also avoids dividing by it. Positions within the
  // tolerance snap to 1, so rounding cannot leave the value just short. Otherwise 0.5 s of 2 s
  // gives 0.25, or 0.75 backward.
  if (duration_ <= 0 || loopPos >= duration_ - kTweenTol) {
    f = 1;
  } else if (loopPos <= 0) {
    f = 0;
  } else {
    f = static_cast<float>(loopPos / duration_);
  }
  return backward ? 1 - f : f;
}

void Tween::Fire(const std::function<void()>& f) {
  if (!f) return;
  auto call = f;  // the callback may replace itself
  call();
}

void Tween::Begin() {
  if (begun_) return;
  // Set before the calls below, so an OnStart that calls Complete does not capture and start a
  // second time.
  begun_ = true;
  Capture();
  Fire(onStart_);
}

void Tween::Advance(double dt) {
  if (!delayDone_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_ - kTweenTol) return;
    // Time beyond the delay is played, not lost: a delay of 0.5 with two steps of 0.3 starts the
    // tween at 0.1. The max covers a delay that ended slightly early through the tolerance.
    dt = std::max(0.0, delayElapsed_ - delay_);
    delayDone_ = true;
  }
  Goto(position_ + dt);
}

// Example with 2 s loops, four in total: going from 0 to 5 gives target 2, renders the ends of
// loops 0 and 1, then renders loop 2 at 1 s.
void Tween::Goto(double pos) {
  Begin();
  if (killed_) return;

  if (duration_ <= 0) {
    // Zero length: every loop ends at the first evaluation.
    if (complete_) return;
    // Endless loops of no length would not finish, so they count as one.
    const int loops = loops_ < 0 ? 1 : loops_;
    Render(0, loops - 1, IsBackward(loops - 1));
    completedLoops_ = loops;
    position_ = 0;
    Fire(onUpdate_);
    for (int i = 0; i < loops && !killed_; ++i) Fire(onStepComplete_);
    if (killed_) return;
    complete_ = true;
    Fire(onComplete_);
    if (!nested_ && autoKill_ && !killed_) Die(false);
    return;
  }

  const double full = FullDuration();
  pos = std::clamp(pos, 0.0, full);
  // The tolerance counts a loop as crossed when rounding leaves the position just short of its
  // end.
  double loopsAt = std::floor((pos + kTweenTol) / duration_);
  if (loops_ >= 0) loopsAt = std::min(loopsAt, static_cast<double>(loops_));
  // The cap keeps the cast within int range for an endless tween at a huge position.
  const int target = static_cast<int>(std::min(loopsAt, 2e9));
  const bool finished = loops_ >= 0 && target >= loops_;

  // Loop ends crossed going forward: each ends exactly on its end value.
  while (completedLoops_ < target) {
    const int k = completedLoops_;
    Render(duration_, k, IsBackward(k));
    completedLoops_ = k + 1;
    const bool last = finished && completedLoops_ == target;
    // The finished branch below returns before the common OnUpdate, so it fires here, with the
    // position already at the end.
    if (last) {
      position_ = full;
      Fire(onUpdate_);
      if (killed_) return;
    }
    Fire(onStepComplete_);
    if (killed_) return;
    // Yoyo turns round where it stands and needs no rewind. The last loop is left out so that a
    // finished sequence keeps its items at their end.
    if (!last && loopType_ != LoopType::Yoyo) OnLoopRestart();
  }
  if (completedLoops_ > target) {  // moved back (a sequence rewinding, a restart)
    completedLoops_ = target;
    complete_ = false;
  }
  position_ = pos;
  if (finished) {
    // Evaluating the end again does not repeat OnComplete; moving back clears the flag and allows
    // it once more.
    if (!complete_) {
      complete_ = true;
      Fire(onComplete_);
      // A nested tween stays alive after completing, since its sequence may still rewind or replay
      // it.
      if (!nested_ && autoKill_ && !killed_) Die(false);
    }
    return;
  }
  complete_ = false;
  // After a tolerance crossing the remainder can be slightly negative; LoopFraction reads that as
  // 0.
  Render(pos - completedLoops_ * duration_, completedLoops_, IsBackward(completedLoops_));
  Fire(onUpdate_);
}

void Tween::Die(bool silently) {
  if (killed_) return;
  // Set before the callbacks, so a Kill from inside OnKill returns at once.
  killed_ = true;
  OnDied(silently);
  if (!silently) Fire(onKill_);
}

bool Tween::LinkLost() const { return (linkSet_ && !link_) || (targetSet_ && !target_); }

}  // namespace eng::tw
