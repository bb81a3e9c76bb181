/*
 * Turns each engine step into calls of the dispatcher's matching list, passing that step's time.
 * Awake settles which observer is registered and readies the asset; the three step methods share
 * Dispatch, which checks the registration and the asset again at each step.
 */
#include "foundation/events/OstrinUpdateObserver.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/events/FirstInstance.h"

ENG_COMPONENT(OstrinUpdateObserver, eng::Behaviour)
ENG_FIELDS(OstrinUpdateObserver, _dispatcher)

eng::Ref<OstrinUpdateObserver> OstrinUpdateObserver::_instance;

void OstrinUpdateObserver::Awake() {
  if (!FirstInstance::Claim(_instance, this)) return;
  if (!_dispatcher) {
    eng::Debug::LogError("[OstrinUpdateObserver] no dispatcher asset set on '" + gameObject()->name() +
                         "'; update callbacks will not be called");
    return;
  }
  // Init empties the tables, so it is skipped when an earlier subscription has already made the
  // dispatcher ready; running it then would drop that subscriber.
  if (!_dispatcher->IsReady()) _dispatcher->Init();
}

void OstrinUpdateObserver::Update() { Dispatch(&OstrinUpdateDispatcherSO::UpdateHandlers, eng::Time::deltaTime()); }

void OstrinUpdateObserver::FixedUpdate() {
  Dispatch(&OstrinUpdateDispatcherSO::FixedUpdateHandlers, eng::Time::fixedDeltaTime());
}

void OstrinUpdateObserver::LateUpdate() {
  Dispatch(&OstrinUpdateDispatcherSO::LateUpdateHandlers, eng::Time::deltaTime());
}

void OstrinUpdateObserver::Dispatch(
    std::shared_ptr<const OstrinUpdateDispatcherSO::HandlerArray> (OstrinUpdateDispatcherSO::*phase)() const,
    float stepTime) {
  // A second observer waiting for its destruction must not call anything.
  if (_instance.get() != this) return;
  OstrinUpdateDispatcherSO* dispatcher = _dispatcher.get();
  if (!dispatcher) return;
  const std::shared_ptr<const OstrinUpdateDispatcherSO::HandlerArray> snapshot = (dispatcher->*phase)();
  for (const auto& handler : *snapshot) {
    // The asset may be gone, or the subscription removed, by an earlier callback.
    dispatcher = _dispatcher.get();
    if (!dispatcher) return;
    // If A and B are in the snapshot and A unsubscribes B, B's id is gone and B is passed over in
    // this same step.
    if (!dispatcher->IsSubscribed(handler)) continue;
    if (handler.callback.fn) handler.callback.fn(stepTime);
  }
}
