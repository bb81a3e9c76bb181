#pragma once
// The one singleton mechanism of the game: a component that exists once
// holds its instance in a `static inline eng::Ref<T> Instance` and registers
// in its Awake through this class.
//
// Components that exist once per run and survive scene loads (the SDK
// facade, the analytics vocabulary, the ad rules, the remote configuration
// helper, the A/B value holder, the sound manager, the update observer and
// every MonoSingleton) claim the slot:
//
//   void admanager::Awake() {
//     if (!FirstInstance::Claim(Instance, this)) return;
//     ... set-up of the one live instance ...
//   }
//
// Components that exist once per scene (the level hub, the HUD, the shop,
// the gun) register instead: the first live one of the scene holds the slot,
// a later one is left alone, and nothing is kept across scene loads:
//
//   void gamemanager::Awake() { FirstInstance::Register(Instance, this); }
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

  // The scene-scope registration: `self` takes the slot when no live
  // instance holds it. True when `self` is (now) the registered instance; a
  // refused newcomer is left as it is.
  template <class T>
  static bool Register(eng::Ref<T>& slot, T* self) {
    T* registered = slot.get();
    if (registered && registered != self && IsLive(*registered)) return false;
    slot = self;
    return true;
  }

  // Registered and not marked for destruction, neither itself nor its object.
  static bool IsLive(const eng::Component& c) {
    return !c.destroyPending() && !(c.gameObject() && c.gameObject()->destroyPending());
  }
};
