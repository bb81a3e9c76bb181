/*
 * Sets the state flags before raising the matching event, so listeners already read the new
 * isDamaged; being damaged also ends the targeting.
 */
#include "base/buildings/BaseDamagable.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseDamagable, eng::Behaviour)
ENG_FIELDS(BaseDamagable, hitLocation, isTargeted, isDamaged)
ENG_METHODS(BaseDamagable, Damage, Repair, MarkAsTargeted)

void BaseDamagable::Damage() {
  isTargeted = false;
  isDamaged = true;
  OnDamaged.Invoke();
}

void BaseDamagable::Repair() {
  isDamaged = false;
  OnRepaired.Invoke();
}
