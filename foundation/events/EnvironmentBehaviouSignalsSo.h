#pragma once
// The environment signals, kept as a shared data asset: the plane raises
// StopTowardAnimatedBg when it starts moving (the wrapping background movers
// stop) and then StartPopUpBg (the pop-up movers start).

#include "engine/core/Asset.h"
#include "engine/core/Delegate.h"
#include "foundation/events/IEnvironmentBehaviorSignalHandlers.h"
#include "foundation/events/IEnvironmentBehaviorSignalInvokers.h"

class EnvironmentBehaviouSignalsSo : public eng::Asset,
                                     public IEnvironmentBehaviorSignalHandlers,
                                     public IEnvironmentBehaviorSignalInvokers {
 public:
  void AddOnStopTowardAnimatedBg(eng::Listener<> listener) override { _onStopTowardAnimatedBg += std::move(listener); }
  void RemoveOnStopTowardAnimatedBg(const eng::Listener<>& listener) override { _onStopTowardAnimatedBg -= listener; }
  void AddOnStartPopUpBg(eng::Listener<> listener) override { _onStartPopUpBg += std::move(listener); }
  void RemoveOnStartPopUpBg(const eng::Listener<>& listener) override { _onStartPopUpBg -= listener; }

  void StopTowardAnimatedBg() override { _onStopTowardAnimatedBg.Invoke(); }
  void StartPopUpBg() override { _onStartPopUpBg.Invoke(); }

 private:
  eng::Delegate<void()> _onStopTowardAnimatedBg;
  eng::Delegate<void()> _onStartPopUpBg;
};
