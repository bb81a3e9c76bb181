/*
 * Registers the settings asset and its eight fields with the engine's reflection.
 */
#include "base/MetaConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(MetaConfig, eng::Asset)
ENG_FIELDS(MetaConfig, BaseUnlockLevel, attackLevelUnlockLevel, attackLevelTimer, baseAttackTimer, repairLevelCount,
           startbrickReward, enemyNames, enemyFlags)
