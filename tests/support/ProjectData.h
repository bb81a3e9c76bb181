#pragma once
// The configuration of a test world that boots the project's own data folder
// (its build list, scenes, templates and assets), for tests that run the game
// as shipped.

#include <string>

#include "engine/testing/World.h"

namespace test_support {

inline eng::EngineConfig ProjectDataConfig() {
  eng::EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  return cfg;
}

}  // namespace test_support
