#pragma once
// The base configuration of the global upgrade stats: the three curves, the
// fuel burn rate and how the bomb stack applies the damage value.

#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"
#include "progression/upgradestats/StatConfig.h"
#include "progression/upgradestats/UpgradeStatType.h"

class UpgradeStatsConfig : public eng::Asset {
 public:
  enum class DamageFormulaMode : std::int32_t {
    V1_Multiplicative = 0,  // the stack's power times the damage value
    V2_Additive = 1,        // the damage value, truncated, added to the power
  };

  DamageFormulaMode damageFormula = DamageFormulaMode::V1_Multiplicative;
  StatConfig fuel;                // the value is the plane's fuel amount
  float fuelConsumptionRate = 1;  // not overridable per level
  StatConfig damage;
  StatConfig income;  // the value is the cash multiplier

  // income for Income, damage for Damage, fuel for any other value.
  const StatConfig& GetStatConfig(UpgradeStatType type) const;
};

ENG_ENUM(UpgradeStatsConfig::DamageFormulaMode, V1_Multiplicative, V2_Additive)
