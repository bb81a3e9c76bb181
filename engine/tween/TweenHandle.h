#pragma once
// A weak handle to a tween: reads as not active once the tween has died, and
// its calls then do nothing. Keep one to kill a running tween before
// replacing it.

#include "engine/core/Behaviour.h"  // before Routine.h, whose handles need the full type
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace eng::tw {

class Tween;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween* t);

  bool IsActive() const;
  bool IsPlaying() const;
  void Kill(bool complete = false);
  void Complete();
  // nullptr once the tween has died.
  Tween* get() const;
  void reset() { tween_.reset(); }
  // co_await: waits until the tween has completed or died.
  WaitUntil AsWait() const;

 private:
  Ref<Tween> tween_;
};

}  // namespace eng::tw
