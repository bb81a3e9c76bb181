#pragma once
// An enemy plane that flies over the player's base and drops one bomb. Its
// flight is an animation whose events call DropBomb and then FlyAway.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BaseAttacker : public eng::Behaviour {
 public:
  // Raised with the attacker when it drops its bomb; starts with a handler
  // that does nothing.
  eng::Delegate<void(BaseAttacker*)> OnBombSpawnRequested;
  eng::Ref<eng::Transform> projectileSpawnTransform;  // where the bomb leaves the plane

  BaseAttacker();
  void DropBomb();
  void FlyAway();
};
