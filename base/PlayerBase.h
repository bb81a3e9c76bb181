#pragma once
// The player base screen. This form holds what the armory and the economy
// reach: the base level; the screen itself comes with the base metagame.

#include "engine/core/Behaviour.h"

class PlayerBase : public eng::Behaviour {
 public:
  // The 0-based base level: the preference "baseLevelNopref" (default 0),
  // the number of base buildings completed over all environments.
  static int GetBaseLevel();
  // The base-level unlock panel has closed: the brick button throws again
  // while held. The throwing itself comes with the base screen.
  void UnholdShoot();
};
