/*
 * Lists the three rework step values for the engine's reflection.
 */
#include "progression/catalogue/PlaneUpgradeConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlaneUpgradeConfig, eng::Asset)
ENG_FIELDS(PlaneUpgradeConfig, _baseMaxCapacity, _bombPowerUpgrade, _extraBombsUpgrade)
