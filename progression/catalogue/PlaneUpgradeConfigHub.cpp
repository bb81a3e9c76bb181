/*
 * Lists the hub's asset references and ability rows for the engine's reflection.
 */
#include "progression/catalogue/PlaneUpgradeConfigHub.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlaneUpgradeConfigHub, eng::Asset)
ENG_FIELDS(PlaneUpgradeConfigHub, _featureToggle, _visualsConfig, _planeUpgradeConfig, _newAbilitySprites,
           _newAbilityNames)
