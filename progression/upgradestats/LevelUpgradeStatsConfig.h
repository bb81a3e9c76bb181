#pragma once
// A level's own upgrade-stat curves, and the end-target health it shares out
// among its buildings, while that level is loaded.

#include "engine/core/Asset.h"
#include "engine/math/curve/AnimationCurve.h"
#include "progression/upgradestats/StatConfig.h"
#include "progression/upgradestats/UpgradeStatType.h"

class LevelUpgradeStatsConfig : public eng::Asset {
 public:
  StatConfig fuel;
  StatConfig damage;
  StatConfig income;
  int totalBuildingsHp = 0;  // 0 or less: no override
  // Weight of each building by its position in the row (constant 1).
  eng::AnimationCurve hpDistributionCurve = eng::AnimationCurve::Linear(0, 1, 1, 1);

  // income for Income, damage for Damage, fuel for any other value.
  const StatConfig& GetStatConfig(UpgradeStatType type) const;
};
