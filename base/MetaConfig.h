#pragma once
// The metagame's settings: unlock levels, timer periods, repair count, the
// bricks granted when the base unlocks, and the opponents' names and flags.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"

class MetaConfig : public eng::Asset {
 public:
  int BaseUnlockLevel = 7;
  int attackLevelUnlockLevel = 8;
  float attackLevelTimer = 30;  // seconds
  float baseAttackTimer = 10;   // seconds
  int repairLevelCount = 4;
  int startbrickReward = 70;
  std::vector<std::string> enemyNames;
  std::vector<eng::Ref<eng::Sprite>> enemyFlags;
};
