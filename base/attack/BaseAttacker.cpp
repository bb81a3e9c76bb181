/*
 * Turns two calls into effects: DropBomb passes the attacker itself to the handlers of its
 * delegate, and FlyAway destroys its whole game object.
 */
#include "base/attack/BaseAttacker.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseAttacker, eng::Behaviour)
ENG_FIELDS(BaseAttacker, projectileSpawnTransform)
ENG_METHODS(BaseAttacker, DropBomb, FlyAway)

BaseAttacker::BaseAttacker() {
  OnBombSpawnRequested.Add([](BaseAttacker*) {});
}

void BaseAttacker::DropBomb() { OnBombSpawnRequested.Invoke(this); }

void BaseAttacker::FlyAway() { eng::Object::Destroy(gameObject()); }
