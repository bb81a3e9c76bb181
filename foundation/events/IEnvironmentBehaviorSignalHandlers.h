/*
 * Lets a subscriber attach to and detach from two payload-free signals without being able to raise
 * them.
 */
#pragma once
// The listener side of the environment signals.

#include "engine/core/Delegate.h"

class IEnvironmentBehaviorSignalHandlers {
 public:
  virtual ~IEnvironmentBehaviorSignalHandlers() = default;

  virtual void AddOnStopTowardAnimatedBg(eng::Listener<> listener) = 0;
  // Takes the listener itself, not a key.
  virtual void RemoveOnStopTowardAnimatedBg(const eng::Listener<>& listener) = 0;
  virtual void AddOnStartPopUpBg(eng::Listener<> listener) = 0;
  virtual void RemoveOnStartPopUpBg(const eng::Listener<>& listener) = 0;
};
