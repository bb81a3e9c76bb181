/*
 * Registers the base stat asset and selects one of its three curves by stat type.
 */
#include "progression/upgradestats/UpgradeStatsConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(UpgradeStatsConfig, eng::Asset)
ENG_FIELDS(UpgradeStatsConfig, damageFormula, fuel, fuelConsumptionRate, damage, income)

const StatConfig& UpgradeStatsConfig::GetStatConfig(UpgradeStatType type) const {
  switch (type) {
    // Unknown types fall through to fuel below.
    case UpgradeStatType::Income: return income;
    case UpgradeStatType::Damage: return damage;
    default: return fuel;
  }
}
