#pragma once
// The metagame manager. This form holds what the foundation reaches: the
// base-indicator check after bricks were credited, and the base-enabled flag;
// the base, attacks and revenge are added with the metagame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EconomyManager;
class MetaConfig;

class metamanager : public eng::Behaviour {
 public:
  bool isbaseEnabled = false;
  int isBaseDangerpref = 0;
  int attackedBaseNoPref = 0;
  int RepairBrickNoPref = 0;
  int prevBaseHealthpref = 0;
  int PlayerBaseHealthPref = 0;
  int shieldNoPref = 0;  // shields the base holds
  eng::Ref<eng::GameObject> baseIndicator;
  eng::Ref<EconomyManager> eM;
  eng::Ref<MetaConfig> metaData;

  // Shows the base indicator when the brick counter covers what the base
  // needs (the repair cost after an attack, else the bricks still to build).
  // Never hides it; the argument has no effect and callers ignore the result.
  bool CheckbaseIndicator(bool ForceLand);
  // After a level's reward: whether the base was attacked meanwhile. The
  // attack rules come with the metagame.
  void CheckBaseAttack() {}
  // Shows the brick currency on the result rows; comes with the metagame.
  void EnableSecoundCurrecny() {}
};
