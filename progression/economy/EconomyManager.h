#pragma once
// The level-end economy. This form holds what the foundation reaches: the
// brick counter and the credit of bricks that flew in; the level rewards are
// added with the economy.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class metamanager;

class EconomyManager : public eng::Behaviour {
 public:
  int brickNoPref = 0;  // the brick counter, copy of "brickNoPref"
  eng::Ref<eng::Text> brickUINoText;
  eng::Ref<eng::Transform> brickUIObj;
  eng::Ref<metamanager> metaM;

  void Awake() override;
  // Adds to the counter field only (not saved), shows it and punches the
  // counter.
  void AddBricks(int addNo);
  // Writes the counter to "brickNoPref" and reports the earned bricks.
  void SaveIapBricks(int AddedVal);
};
