/*
 * Registers the bomb-drop asset and its single field, rings.
 */
#include "progression/upgradestats/UpgradeStatsBombDropLevelConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(UpgradeStatsBombDropLevelConfig, eng::Asset)
ENG_FIELDS(UpgradeStatsBombDropLevelConfig, rings)
