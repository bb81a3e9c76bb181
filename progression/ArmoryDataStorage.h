#pragma once
// The armory catalogue: the one editor-set description of the bombs, planes
// and guns. This form holds the bombs, which the green-bomb ordering puts in
// the experiment's order in memory for the rest of the run.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Asset.h"
#include "progression/RocketDataClass.h"

class ArmoryDataStorage : public eng::Asset {
 public:
  std::vector<eng::Ref<RocketDataClass>> rockets;  // the bombs, by item index
};
