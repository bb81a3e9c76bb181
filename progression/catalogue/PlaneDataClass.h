#pragma once
// One plane of the armory catalogue. Premium planes (`isIap`) are never
// unlocked by base level; the store state grants them or a video opens them.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/MediaAssets.h"

class PlaneDataClass : public eng::Asset {
 public:
  struct PlaneAbilities {
    int hp = 0;  // health at level 0
    float durability = 0;
    int maxCapacity = 0;  // bomb capacity at level 0 (classic layout)
    int bombPower = 0;    // bomb power bonus at level 0 (upgrade rework)
    int extraBombs = 0;   // extra bombs at level 0 (upgrade rework)
  };

  std::string title;
  // The name the player reads on the cards and the item page; the title when
  // empty.
  std::string displayName;
  eng::Ref<eng::Sprite> Img;
  int unlockNo = 0;
  int newUnlockLevelNo = 0;
  std::string description;
  PlaneAbilities abilities;
  int AddCashAmount = 0;
  std::vector<int> cashAmount;
  bool isIap = false;  // premium plane
};

ENG_RECORD(PlaneDataClass::PlaneAbilities, hp, durability, maxCapacity, bombPower, extraBombs)
