#pragma once
// One bomb of the armory catalogue: its identity (title, picture,
// description), its unlock numbers, its base abilities and its price table.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/MediaAssets.h"

class RocketDataClass : public eng::Asset {
 public:
  struct RocketAbilities {
    int power = 0;  // bomb power at level 0
    float accuracy = 0;
    int criticalHit = 0;  // percent
    int startCount = 0;   // bombs in the stack at the start of a run, at level 0

    // Bomb power at item level `level`: power + level * powerUpgrade. From
    // level counter 7 on, with the base start-power experiment on, scaled by
    // the player-base factor (single precision, halves to even).
    int GetPower(int level, int powerUpgrade) const;
  };

  std::string title;  // the item's name, also sent with analytics events
  // The name the player reads on the cards and the item page; the title when
  // empty.
  std::string displayName;
  eng::Ref<eng::Sprite> Img;
  std::string description;
  int unlockNo = 0;          // player-base level at which the bomb unlocks; 0 = none
  int newUnlockLevelNo = 0;  // level at which it unlocks when level locks are on; 0 = none
  RocketAbilities abilities;
  int AddCashAmount = 0;        // price added per level past the end of cashAmount
  std::vector<int> cashAmount;  // upgrade price to leave level L, by L
};

ENG_RECORD(RocketDataClass::RocketAbilities, power, accuracy, criticalHit, startCount)
