#pragma once
// The base names of the armory's and the store state's save files. A file's
// path is the persistent data folder, "/", the base name and ".json".

#include <string>

#include "engine/core/Asset.h"

class SavingNameSO : public eng::Asset {
 public:
  std::string RocketSaveName;
  std::string PlaneSaveName;
  std::string GunSaveName;
  std::string skinSaveName;
  std::string cardSaveName;
  std::string lootSaveName;
  std::string indicatorSaveName;
  std::string RVAccessSaveName;
  std::string IapSaveName;
};
