#pragma once
// On an explosion object: when it starts, plays "Basemissile" and shakes the
// camera through the level's game manager (GameHooks::cameraShake).
// Explosions also play in the player base, which has no game manager; there
// the shake is skipped.

#include "engine/core/Behaviour.h"

class Explosionshake : public eng::Behaviour {
 public:
  void Start() override;
};
