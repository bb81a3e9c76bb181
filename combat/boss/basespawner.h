#pragma once
// One authored boss level: the sky and fog to use, the background number
// (platform colour, thrown objects, enemy group, boss and its picture) and
// the plane's boss-fight rotation animation.

#include "engine/core/Asset.h"

class basespawner : public eng::Asset {
 public:
  int skyNo = 0;
  int bgNo = 0;
  int animNo = 0;
};
