#pragma once
// The raising side of the environment signals.

class IEnvironmentBehaviorSignalInvokers {
 public:
  virtual ~IEnvironmentBehaviorSignalInvokers() = default;

  virtual void StopTowardAnimatedBg() = 0;
  virtual void StartPopUpBg() = 0;
};
