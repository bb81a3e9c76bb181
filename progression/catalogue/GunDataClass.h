#pragma once
// One gun of the armory catalogue.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/MediaAssets.h"

class GunDataClass : public eng::Asset {
 public:
  struct GunAbilities {
    float fireRate = 0;
    int fireRange = 0;
    int damage = 0;
    float accuracy = 0;
    int criticalHit = 0;  // percent
  };

  std::string title;
  // The name the player reads on the cards and the item page; the title when
  // empty.
  std::string displayName;
  eng::Ref<eng::Sprite> Img;
  int unlockNo = 0;
  int newUnlockLevelNo = 0;
  std::string description;
  GunAbilities abilities;
  int AddCashAmount = 0;
  std::vector<int> cashAmount;
};

ENG_RECORD(GunDataClass::GunAbilities, fireRate, fireRange, damage, accuracy, criticalHit)
