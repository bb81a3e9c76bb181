#pragma once
// Anything of the player's base that an enemy bomb can damage and a repair
// restore: the buildings, the shields and the empty attack points.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BaseDamagable : public eng::Behaviour {
 public:
  eng::Delegate<void()> OnDamaged;
  eng::Delegate<void()> OnRepaired;
  eng::Ref<eng::Transform> hitLocation;  // where a bomb flies to
  bool isTargeted = false;
  bool isDamaged = false;

  virtual void Damage();
  virtual void Repair();
  void MarkAsTargeted() { isTargeted = true; }
};
