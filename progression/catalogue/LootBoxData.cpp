/*
 * Lists the crate tables for reflection and switches the star table by economy set.
 */
#include "progression/catalogue/LootBoxData.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(LootBoxData, eng::Asset)
ENG_FIELDS(LootBoxData, startsRequired, startsRequiredA, startsRequiredB, startsRequiredC, startsRequiredD, AddVal,
           CratesVariation)

void LootBoxData::ApplyEcoSet(int ecoSet) {
  // The variant is copied over startsRequired, so applying set 2 after set 3 leaves variant A in
  // place.
  switch (ecoSet) {
    case 3: startsRequired = startsRequiredA; break;
    case 4: startsRequired = startsRequiredB; break;
    case 5: startsRequired = startsRequiredC; break;
    case 6:
    case 7:
    case 8: startsRequired = startsRequiredD; break;
    default: break;
  }
}
