#include "base/metamanager.h"

#include "base/MetaConfig.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "progression/economy/EconomyManager.h"

ENG_COMPONENT(metamanager, eng::Behaviour)
ENG_FIELDS(metamanager, isbaseEnabled, isBaseDangerpref, attackedBaseNoPref, RepairBrickNoPref, prevBaseHealthpref,
           PlayerBaseHealthPref, shieldNoPref, baseIndicator, eM, metaData)

bool metamanager::CheckbaseIndicator(bool ForceLand) {
  (void)ForceLand;
  if (isBaseDangerpref != 0) return false;
  const bool attacked = attackedBaseNoPref != 0;
  if ((attacked ? RepairBrickNoPref : prevBaseHealthpref) == 0) return false;
  const int needed = attacked ? RepairBrickNoPref : prevBaseHealthpref - PlayerBaseHealthPref;
  const EconomyManager* economy = eM.get();
  if (!economy || economy->brickNoPref < needed) return false;
  if (eng::GameObject* indicator = baseIndicator.get()) indicator->SetActive(true);
  return true;
}
