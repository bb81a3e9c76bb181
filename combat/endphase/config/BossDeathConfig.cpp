/*
 * Lists the boss death's tuning values for the engine's reflection, under the same names as the
 * asset's members.
 */
#include "combat/endphase/config/BossDeathConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(BossDeathConfig, eng::Asset)
ENG_FIELDS(BossDeathConfig, explosionPrefab, explosionDuration, dissolveDuration, dissolveEase, moneyPackPrefab,
           moneyPackCount, moneyPacksPerWave, spawnInterval, arcHeight, landingRadius, arcDuration, physicsHandoffRatio,
           settleWaitTime)
