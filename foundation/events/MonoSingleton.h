#pragma once
// Base of scene components that must exist once per run and survive scene
// loads. At creation the first instance registers, moves its object to the
// persistent scene and runs InitSingleton once; a later instance destroys its
// whole object at once, so none of its other components keep running (see
// FirstInstance).
//
//   class PopupManager : public MonoSingleton<PopupManager> { ... };
//   ENG_COMPONENT(PopupManager, eng::Behaviour)   // in PopupManager.cpp
//
// Derived classes do their set-up in InitSingleton; Awake is the base's.

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/events/TypeNames.h"

template <class T>
class MonoSingleton : public eng::Behaviour {
 public:
  // The registered instance; none (and an error in the log) when there is none.
  static T* Instance() {
    if (T* live = _instance.get()) return live;
    eng::Debug::LogError(TypeNames::Of<T>() + " MonoSingleton Not Found");
    return nullptr;
  }

  // The registered instance, or none, without a log line: for callers to
  // whom a missing instance is an ordinary case.
  static T* Live() { return _instance.get(); }

  void Awake() final {
    if (FirstInstance::Claim(_instance, static_cast<T*>(this))) InitSingleton();
  }

 protected:
  MonoSingleton() = default;
  // Runs once, when this instance registers.
  virtual void InitSingleton() {}

  static inline eng::Ref<T> _instance;
};
