#pragma once
// The bomb-drop half of a split upgrade-stats level: the rows that follow a
// flight level's rows once the stack has dropped. The level layout joins a
// flight level and one of these in turn into the level a run plays; it also
// builds one at run time from an ordinary level's bomb-drop rows.

#include <vector>

#include "engine/core/Asset.h"
#include "run/level/ringsaction.h"

class UpgradeStatsBombDropLevelConfig : public eng::Asset {
 public:
  std::vector<ringsaction> rings;  // the bomb-drop rows, in course order
};
