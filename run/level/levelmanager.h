#pragma once
// One level of the rocket game: its gate rows, power targets, background and
// where the bomb drop happens. Level records are never changed at run time;
// levels composed during a run are separate objects.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "progression/upgradestats/LevelUpgradeStatsConfig.h"
#include "run/level/ringsaction.h"

class levelmanager : public eng::Asset {
 public:
  float minPower = 0;        // power needed to pass
  float maxPower = 0;        // power of the full result (the 100 % mark of the stars)
  int bgNo = 0;              // background: sky, fog, background object
  int BombDropNo = 0;        // number of flight rows; row BombDropNo - 1 triggers the drop
  bool StartRocket = false;  // the level starts in the bomb-drop phase
  int startDistance = 100;   // forward offset of the whole course
  std::vector<ringsaction> rings;
  eng::Ref<LevelUpgradeStatsConfig> upgradeStatsOverride;  // handed to the upgrade stats unchanged
};
