/*
 * Lists BaseConfig's settings for the engine's reflection; a new field needs adding here too.
 */
#include "base/BaseConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(BaseConfig, eng::Asset)
ENG_FIELDS(BaseConfig, upgradeBuildingAmount, attackerPrefabs, attackDelay, attackerSpawnRotationMin,
           attackerSpawnRotationMax, attackerSpawnPositionMin, attackerSpawnPositionMax, projectilePrefabs)
