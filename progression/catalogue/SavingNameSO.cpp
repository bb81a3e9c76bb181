/*
 * Lists the save-file base names for the engine's reflection and holds no logic.
 */
#include "progression/catalogue/SavingNameSO.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(SavingNameSO, eng::Asset)
ENG_FIELDS(SavingNameSO, RocketSaveName, PlaneSaveName, GunSaveName, skinSaveName, cardSaveName, lootSaveName,
           indicatorSaveName, RVAccessSaveName, IapSaveName)
