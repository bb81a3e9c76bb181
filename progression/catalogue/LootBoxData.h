#pragma once
// The crate tables: win stars needed per crate (with the economy sets'
// variants) and one entry per crate kind.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class LootBoxData : public eng::Asset {
 public:
  struct crates {
    std::string name;
    int MaxCards = 0;
    bool isFixedNumber = false;
    int FixedCards = 0;
    int minItems = 0;
    int maxItems = 0;
  };

  // Stars needed for the next crate by crates already earned; the last entry
  // repeats for every later crate.
  std::vector<int> startsRequired;
  std::vector<int> startsRequiredA;  // economy set 3
  std::vector<int> startsRequiredB;  // economy set 4
  std::vector<int> startsRequiredC;  // economy set 5
  std::vector<int> startsRequiredD;  // economy sets 6 to 8
  int AddVal = 0;
  std::vector<crates> CratesVariation;  // by crate kind

  // Makes the variant of economy set `ecoSet` the table in use for the rest
  // of the run; other sets keep the default table.
  void ApplyEcoSet(int ecoSet);
};

ENG_RECORD(LootBoxData::crates, name, MaxCards, isFixedNumber, FixedCards, minItems, maxItems)
