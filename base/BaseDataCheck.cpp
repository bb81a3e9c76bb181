/*
 * Tests a loaded asset by its actual type, MetaConfig or BaseConfig, and passes over other types.
 * Checking goes on after a fault, so one call reports all it finds, added behind the lines already
 * in problems.
 */
#include "base/BaseDataCheck.h"

#include <cmath>

#include "base/BaseConfig.h"
#include "base/MetaConfig.h"

void BaseDataCheck::CheckAsset(const eng::Asset& asset, const std::string& path, std::vector<std::string>& problems) {
  if (const auto* meta = dynamic_cast<const MetaConfig*>(&asset)) {
    // NaN compares false with everything, so the test against 0 alone would let it through.
    if (!std::isfinite(meta->baseAttackTimer) || meta->baseAttackTimer <= 0)
      problems.push_back(path + ": the base-attack period (baseAttackTimer) is not above 0");
    if (!std::isfinite(meta->attackLevelTimer) || meta->attackLevelTimer <= 0)
      problems.push_back(path + ": the attack-level cooldown (attackLevelTimer) is not above 0");
    if (meta->enemyNames.empty()) problems.push_back(path + ": the opponent names (enemyNames) are empty");
    if (meta->enemyFlags.empty()) problems.push_back(path + ": the opponent flags (enemyFlags) are empty");
  }
  if (const auto* config = dynamic_cast<const BaseConfig*>(&asset)) {
    if (config->attackerSpawnPositionMin > config->attackerSpawnPositionMax)
      problems.push_back(path + ": attackerSpawnPositionMin lies above attackerSpawnPositionMax");
    if (config->attackerSpawnRotationMin > config->attackerSpawnRotationMax)
      problems.push_back(path + ": attackerSpawnRotationMin lies above attackerSpawnRotationMax");
    // Written as a negation so that NaN is reported too; a delay of 0 is accepted.
    if (!(config->attackDelay >= 0)) problems.push_back(path + ": attackDelay is negative");
  }
}
