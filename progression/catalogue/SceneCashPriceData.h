#pragma once
// The level-end cash tables: the largest cash reward by level counter, one
// default table and three economy-set variants.

#include <vector>

#include "engine/core/Asset.h"

class SceneCashPriceData : public eng::Asset {
 public:
  std::vector<int> ListCountPrice;   // default
  std::vector<int> ListCountPriceA;  // economy sets 3 and 6
  std::vector<int> ListCountPriceB;  // economy sets 4 and 7
  std::vector<int> ListCountPriceC;  // economy sets 5 and 8

  // The table of economy set `ecoSet`.
  const std::vector<int>& TableFor(int ecoSet) const;
};
