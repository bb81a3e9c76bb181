/*
 * Picks the level-end cash table for an economy set.
 */
#include "progression/catalogue/SceneCashPriceData.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(SceneCashPriceData, eng::Asset)
ENG_FIELDS(SceneCashPriceData, ListCountPrice, ListCountPriceA, ListCountPriceB, ListCountPriceC)

const std::vector<int>& SceneCashPriceData::TableFor(int ecoSet) const {
  // The result refers to this asset's own vector, so a caller that outlives the asset must copy
  // it.
  switch (ecoSet) {
    case 3:
    case 6: return ListCountPriceA;
    case 4:
    case 7: return ListCountPriceB;
    case 5:
    case 8: return ListCountPriceC;
    default: return ListCountPrice;
  }
}
