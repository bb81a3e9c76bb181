#pragma once
// A tween: moves one value from a start to an end over a duration, shaped by
// an ease. Tweens are created by the factories of Tweens.h, owned by the
// run's TweenManager and returned by reference so that settings chain:
//
//   tw::LocalMoveX(t, 5, 1).SetEase(tw::Ease::OutBack).SetDelay(0.5f).OnComplete([] { ... });
//
// A tween does nothing until the first update pass of its update type after
// it was created. Then its delay counts down; when it has passed, the tween
// reads its start value from the target, fires OnStart and plays. A dead
// tween (killed, or completed with auto-kill on) is deleted by the manager
// after the pass; keep a TweenHandle, never the reference, across frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"  // before Routine.h, whose handles need the full type
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace eng::tw {

class Sequence;
class TweenHandle;
class TweenManager;

class Tween : public Object {
 public:
  ~Tween() override;

  Tween& SetEase(Ease e);
  Tween& SetEase(Ease e, float overshoot);
  Tween& SetEase(Ease e, float amplitude, float period);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // n = -1 loops without end; 0 counts as 1.
  Tween& SetLoops(int n, LoopType type = LoopType::Restart);
  // The end is start + the given value.
  Tween& SetRelative(bool relative = true);
  // Off: a completed tween stays alive at its end value until it is killed.
  Tween& SetAutoKill(bool autoKill);
  Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  Tween& SetUpdate(bool ignoreTimeScale);
  // The tween is dropped, without callbacks, once `owner` is destroyed.
  Tween& SetLink(GameObject* owner);
  // The object Kill(target) finds it by; its destruction drops the tween too.
  Tween& SetTarget(Object* target);
  Tween& SetId(std::string id);

  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  // complete = false stops where it stands, without OnComplete; true jumps
  // to the end and completes first. OnKill fires either way.
  void Kill(bool complete = false);
  // Jumps to the end value and fires OnComplete (and dies unless auto-kill is off).
  void Complete();
  void Pause();
  void Play();
  // Back to the start value; plays again, delay included.
  void Restart();

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  // One loop, or every loop (infinite for loops without end).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const { return completedLoops_; }
  // Seconds played since the start (delay excluded), loops included.
  float Elapsed() const { return static_cast<float>(position_); }
  bool isNested() const { return nested_; }
  bool relative() const { return relative_; }
  Object* target() const { return target_.get(); }
  const std::string& id() const { return id_; }

  TweenHandle handle() const;
  // co_await: waits until the tween has completed or died.
  WaitUntil AsWait() const;

 protected:
  explicit Tween(double duration);

  // Reads the start value (relative offsets and end adjustments included).
  virtual void Capture() {}
  // Applies the value at `loopPos` seconds into loop `loopIndex` (0-based),
  // played backwards when `backward`.
  virtual void Render(double loopPos, int loopIndex, bool backward) = 0;
  // Called when the tween dies; a sequence kills its nested tweens.
  virtual void OnDied(bool silently) {}
  // A Restart or Incremental loop after the first begins; a sequence rewinds
  // its items.
  virtual void OnLoopRestart() {}

  // The eased fraction for a linear fraction t.
  float EaseAt(float t) const;
  // 0..1 fraction of one loop, reversed when backward; exact at the ends.
  float LoopFraction(double loopPos, bool backward) const;
  LoopType loopType() const { return loopType_; }
  double loopDuration() const { return duration_; }
  // Sequences use linear as their default ease.
  void set_defaultEase(Ease e) { defaultEase_ = e; }
  void set_duration(double d) { duration_ = d; }

 private:
  friend class Sequence;
  friend class TweenManager;

  // Starts the tween if it has not started: Capture, then OnStart.
  void Begin();
  // Moves the playhead to `pos` seconds (clamped to the full length), applies
  // the value and fires the callbacks of forward loop ends crossed.
  void Goto(double pos);
  // One update pass of the manager.
  void Advance(double dt);
  // Dies; OnKill unless silently.
  void Die(bool silently);
  bool LinkLost() const;
  void Fire(const std::function<void()>& f);
  bool IsBackward(int loopIndex) const { return loopType_ == LoopType::Yoyo && loopIndex % 2 == 1; }
  double FullDuration() const;
  // Back to the state before the first loop, start values kept (sequence rewinds).
  void ResetPlayhead();

  double duration_ = 0;
  double delay_ = 0;
  double delayElapsed_ = 0;
  double position_ = 0;
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  UpdateType updateType_ = UpdateType::Normal;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;
  bool autoKill_ = true;
  bool delayDone_ = false;
  bool begun_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool nested_ = false;
  bool linkSet_ = false, targetSet_ = false;
  Ease ease_ = Ease::Unset;
  Ease defaultEase_ = Ease::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0;
  std::optional<AnimationCurve> curve_;
  Ref<GameObject> link_;
  Ref<Object> target_;
  std::uint64_t targetKey_ = 0;  // the manager's index key; 0 = none
  std::uint64_t serial_ = 0;     // creation order
  std::string id_;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace eng::tw
