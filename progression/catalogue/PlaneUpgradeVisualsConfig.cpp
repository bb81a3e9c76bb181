/*
 * Lists the visuals' single on/off field for the engine's reflection.
 */
#include "progression/catalogue/PlaneUpgradeVisualsConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlaneUpgradeVisualsConfig, eng::Asset)
ENG_FIELDS(PlaneUpgradeVisualsConfig, _enabled)
