#pragma once
// A named set of levels chosen by the remote value "level_set_eb".

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "run/level/levelmanager.h"

struct LevelSequence {
  std::string levelsetname;
  int levelsetnum = 0;
  std::vector<eng::Ref<levelmanager>> levels;
};

ENG_RECORD(LevelSequence, levelsetname, levelsetnum, levels)
