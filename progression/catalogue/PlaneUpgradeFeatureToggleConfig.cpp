/*
 * Lists the rework's single on/off field for the engine's reflection.
 */
#include "progression/catalogue/PlaneUpgradeFeatureToggleConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlaneUpgradeFeatureToggleConfig, eng::Asset)
ENG_FIELDS(PlaneUpgradeFeatureToggleConfig, _enabled)
