#pragma once
// The one long-lived scene component that drives an OstrinUpdateDispatcherSO:
// each frame, physics step and late frame it calls the subscribed callbacks of
// that phase. The first observer stays for the run; a later one (brought by
// another scene) destroys its object and never dispatches.
//
// Each step walks the subscriptions as they stood when the step began and
// skips those removed since, so a callback that unsubscribes itself or
// another one cannot make a third subscriber miss the step or run twice; a
// callback subscribed during the step first runs at the next step.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/events/OstrinUpdateDispatcherSO.h"

class OstrinUpdateObserver : public eng::Behaviour {
 public:
  // Editor-set.
  eng::Ref<OstrinUpdateDispatcherSO> _dispatcher;

  static eng::Ref<OstrinUpdateObserver> _instance;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Dispatch(std::shared_ptr<const OstrinUpdateDispatcherSO::HandlerArray> (OstrinUpdateDispatcherSO::*phase)()
                    const,
                float stepTime);
};
