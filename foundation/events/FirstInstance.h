#pragma once
// The keep-the-first-instance start of components that exist once per run and
// survive scene loads (the SDK facade, the analytics vocabulary, the ad rules,
// the remote configuration helper, the A/B value holder, the sound manager,
// the update observer and every MonoSingleton):
//
//   void admanager::Awake() {
//     if (!FirstInstance::Claim(Instance, this)) return;
//     ... set-up of the one live instance ...
//   }
//
// A registered instance counts as live until it or its object is marked for
// destruction, so a newcomer replaces one that is on its way out. A refused
// newcomer goes at once, before any of its other hooks run: by default its
// whole object, so none of the object's other components keep running.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class FirstInstance {
 public:
  FirstInstance() = delete;

  enum class Refused {
    WholeObject,    // the newcomer's whole object is destroyed at once
    ComponentOnly,  // only the newcomer component is removed, at once
  };

  // True when `self` is (now) the registered instance in `slot`: it is
  // registered and its object kept across scene loads. False when another live
  // instance holds the slot: `self` is then already destroyed and the caller
  // must return without touching it.
  template <class T>
  [[nodiscard]] static bool Claim(eng::Ref<T>& slot, T* self, Refused refused = Refused::WholeObject) {
    T* registered = slot.get();
    if (registered && registered != self && IsLive(*registered)) {
      if (refused == Refused::WholeObject)
        eng::Object::DestroyImmediate(self->gameObject());
      else
        eng::Object::DestroyImmediate(self);
      return false;
    }
    slot = self;
    eng::Object::DontDestroyOnLoad(self->gameObject());
    return true;
  }

  // Registered and not marked for destruction, neither itself nor its object.
  static bool IsLive(const eng::Component& c) {
    return !c.destroyPending() && !(c.gameObject() && c.gameObject()->destroyPending());
  }
};
