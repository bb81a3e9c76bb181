#pragma once
// The store's level thresholds, as displayed level numbers (level index + 1).

#include "engine/core/Asset.h"

class IapData : public eng::Asset {
 public:
  int shopUnlockLevel = 0;     // the store opens from this level on
  int FirstOnetimeLevel = 0;   // the one-time offer's first showing
  int NextOnetimeLevel = 0;    // offset of its repeat
  int firstNoAdsPopLevel = 0;  // the no-ads popup's first showing
  int nextNoAdsPopLevel = 0;   // offset of its repeat
};
