// Where the developer tools open beyond the level scene: the boss level's
// HUD holds the debug panel behind its DEBUG button, and the player base's
// DEV button opens the base's developer toggles; both only once the debug
// lock has been passed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/World.h"
#include "foundation/DebugLockSession.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

namespace {

std::string SceneText(const std::string& name) {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/" + name + ".scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct DeveloperToolPlaces : ::testing::Test {
  test_support::TempFolder dir{"debug-panel-places"};
  eng::testing::World world{[this] {
    eng::EngineConfig cfg = test_support::ProjectDataConfig();
    cfg.dataRoot = dir.path();
    return cfg;
  }()};
  void TearDown() override { DebugLockSession::Reset(); }
  void Enter(const std::string& scene) {
    world.Load(SceneText(scene));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(2);
  }
  bool Shown(const std::string& path) { return world.FindObject(path)->activeInHierarchy(); }
};

TEST_F(DeveloperToolPlaces, TheBossLevelOpensTheDebugPanelOnlyInAnUnlockedSession) {
  const std::string button = "/HUD/Canvas/DebugCanvas/DebugButton";
  const std::string panel = "/HUD/Canvas/DebugCanvas/DebugRoot/DebugPanel";
  DebugLockSession::Reset();
  Enter("Boss");
  EXPECT_FALSE(Shown(button));
  DebugLockSession::Unlock();
  Enter("Boss");
  ASSERT_TRUE(Shown(button));
  EXPECT_FALSE(Shown(panel));
  ASSERT_TRUE(world.Click(button));
  world.Frames(1);
  EXPECT_TRUE(Shown(panel));
}

TEST_F(DeveloperToolPlaces, TheBasesDevButtonOpensItsTogglesOnlyInAnUnlockedSession) {
  const std::string button = "/========= UI ============/PlayerBaseCanvas/CommonPanel/DebugButton";
  const std::string panel = "/BaseChecks/CheckPanel";
  DebugLockSession::Reset();
  Enter("Base");
  EXPECT_FALSE(Shown(button));
  DebugLockSession::Unlock();
  Enter("Base");
  ASSERT_TRUE(Shown(button));
  EXPECT_FALSE(Shown(panel));
  ASSERT_TRUE(world.Click(button));
  world.Frames(1);
  ASSERT_TRUE(Shown(panel));
  // A toggle switches its part: the second press puts it back.
  ASSERT_TRUE(world.Click(panel + "/Toggles/AllBuildings"));
  EXPECT_FALSE(Shown("/Base/Environment0/Buildings/Building0"));
  ASSERT_TRUE(world.Click(panel + "/Toggles/AllBuildings"));
  EXPECT_TRUE(Shown("/Base/Environment0/Buildings/Building0"));
  ASSERT_TRUE(world.Click(panel + "/Close"));
  EXPECT_FALSE(Shown(panel));
}

}  // namespace
