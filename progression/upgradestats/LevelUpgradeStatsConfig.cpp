/*
 * Registers the per-level stat asset and selects one of its curves by stat type.
 */
#include "progression/upgradestats/LevelUpgradeStatsConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(LevelUpgradeStatsConfig, eng::Asset)
ENG_FIELDS(LevelUpgradeStatsConfig, fuel, damage, income, totalBuildingsHp, hpDistributionCurve)

const StatConfig& LevelUpgradeStatsConfig::GetStatConfig(UpgradeStatType type) const {
  switch (type) {
    case UpgradeStatType::Income: return income;
    case UpgradeStatType::Damage: return damage;
    // Fuel has no case of its own, so every input yields a valid reference.
    default: return fuel;
  }
}
