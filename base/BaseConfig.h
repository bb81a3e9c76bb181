#pragma once
// The base attack's settings: attacker and bomb templates, the gap between
// two attackers and their spawn ranges.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

class BaseConfig : public eng::Asset {
 public:
  float upgradeBuildingAmount = 0.1f;
  std::vector<eng::Ref<eng::Template>> attackerPrefabs;
  float attackDelay = 0.2f;  // seconds
  float attackerSpawnRotationMin = -30;
  float attackerSpawnRotationMax = 45;
  float attackerSpawnPositionMin = -2;
  float attackerSpawnPositionMax = 3;
  std::vector<eng::Ref<eng::Template>> projectilePrefabs;
};
