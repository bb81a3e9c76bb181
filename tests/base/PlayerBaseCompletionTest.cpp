// A building's completion in the shipped base scene: the level and boost a
// filled building reaches are saved with the throw, so a kill while its
// bricks fly loses neither; the base-level unlock panel opens after the
// level-up for the items due at the new level, and equipping from it lets
// the throwing go on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/PlayerBase.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

using eng::Prefs;

namespace {

std::string ShippedBaseScene() {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Base.scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

eng::EngineConfig CompletionFolder(const test_support::TempFolder& dir) {
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  return cfg;
}

struct BaseCompletionScene : ::testing::Test {
  test_support::TempFolder dir{"player-base-completion"};
  eng::testing::World world{CompletionFolder(dir)};
  PlayerBase* pb = nullptr;

  void SetUp() override { Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1); }
  void Enter() {
    world.Load(ShippedBaseScene());
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(2);
    pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
    ASSERT_TRUE(pb);
  }
  // Throws one brick after another in a single frame, so the movers still
  // carry the last ones when the building fills.
  void ThrowAtOnce(int throws) {
    for (int i = 0; i < throws; ++i) pb->SpawnBrick();
  }
  bool PanelOpen() { return world.FindObject("/ArmoryItemUnlock/Canvas/ItemUnlockPanel")->activeInHierarchy(); }
};

TEST_F(BaseCompletionScene, AKillWhileTheBricksOfAFilledBuildingFlyKeepsItsLevelAndBoost) {
  Prefs::SetInt("brickNoPref", 100);
  Enter();
  ThrowAtOnce(60);  // the first building costs 60
  ASSERT_EQ(pb->brickPartNo, 1) << "the throws filled the first building";
  ASSERT_EQ(pb->baseLevelNopref, 0) << "its last bricks are still in the air";
  // What a restart now would read.
  EXPECT_EQ(Prefs::GetInt("PlayerBasePartNoPref", -1), 1);
  EXPECT_EQ(Prefs::GetInt("PlayerBaseHealthPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("baseLevelNopref", -1), 1);
  EXPECT_EQ(Prefs::GetInt("boostNoPref", -1), 1);
  EXPECT_EQ(Prefs::GetInt("brickNoPref", -1), 40);
  // Once they arrive, the same values stand: nothing is counted twice.
  world.Seconds(4);
  EXPECT_EQ(pb->baseLevelNopref, 1);
  EXPECT_EQ(pb->boostNoPref, 1);
  EXPECT_EQ(Prefs::GetInt("baseLevelNopref", -1), 1);
  EXPECT_EQ(Prefs::GetInt("boostNoPref", -1), 1);
}

TEST_F(BaseCompletionScene, ARestartAfterThatKillGoesOnFromTheNextBuildingAtTheNextCost) {
  Prefs::SetInt("brickNoPref", 100);
  Enter();
  ThrowAtOnce(60);
  // The process dies here: the next start reads the preferences as saved.
  Enter();
  EXPECT_EQ(pb->PlayerBasePartNoPref, 1);
  EXPECT_EQ(pb->baseLevelNopref, 1);
  EXPECT_EQ(pb->brickLevelNo, 1);
  EXPECT_EQ(pb->boostNoPref, 1);
  EXPECT_EQ(pb->totalBaseHealth, 185) << "the second building's cost: two steps from 70";
  EXPECT_EQ(pb->saveStartBaseHealth, 100);
}

TEST_F(BaseCompletionScene, AKillAfterAnEnvironmentsLastBuildingFilledStartsInTheNextEnvironment) {
  Prefs::SetInt("PlayerBasePartNoPref", 3);  // the first environment's last building
  Prefs::SetInt("PlayerBaseHealthPref", 59);
  Prefs::SetInt("baseLevelNopref", 3);
  Prefs::SetInt("boostNoPref", 5);
  Prefs::SetInt("brickNoPref", 10);
  Enter();
  ThrowAtOnce(1);
  ASSERT_EQ(pb->baseLevelNopref, 3) << "the brick is still in the air";
  EXPECT_EQ(Prefs::GetInt("playerBaseNoPref", -1), 1);
  EXPECT_EQ(Prefs::GetInt("PlayerBasePartNoPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("PlayerBaseHealthPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("baseLevelNopref", -1), 4);
  EXPECT_EQ(Prefs::GetInt("boostNoPref", -1), 5) << "the last building grows no boost";
  world.Seconds(12);  // the environment change, played whole
  EXPECT_EQ(pb->baseLevelNopref, 4);
  EXPECT_EQ(Prefs::GetInt("playerBaseNoPref", -1), 1);
  EXPECT_EQ(Prefs::GetInt("baseLevelNopref", -1), 4);
}

TEST_F(BaseCompletionScene, TheLevelUpOpensTheUnlockPanelForTheItemsDueAndItsEquipResumes) {
  Prefs::SetInt("brickNoPref", 100);
  Enter();
  ASSERT_FALSE(PanelOpen());
  pb->StartShoot();
  ThrowAtOnce(60);
  world.Seconds(1);
  ASSERT_EQ(pb->baseLevelNopref, 1) << "the base shows level 2, where bomb 2, plane 1 and gun 1 are due";
  EXPECT_FALSE(PanelOpen()) << "the upgrade panel shows first";
  world.Seconds(3);
  ASSERT_TRUE(PanelOpen());
  EXPECT_EQ(world.Find<eng::Text>("/ArmoryItemUnlock/Canvas/ItemUnlockPanel/Top/ItemTitle")->text, "Double");
  auto* store = world.Find<ArmoryDataSaver>("/BaseArmory/ArmoryStore");
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->IsUnlocked(0, 2));
  EXPECT_TRUE(store->IsUnlocked(1, 1));
  EXPECT_TRUE(store->IsUnlocked(2, 1));
  // Equipping from the panel (after its video) closes it and lets the throwing go on.
  pb->StopAction = true;
  world.Find<ArmoryItemUnlock>("/ArmoryItemUnlock")->GrantEquipItem(true);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(store->gun.currentGunNo, 1);
  EXPECT_FALSE(pb->StopAction);
  // A second level-up with nothing due opens no panel.
  EXPECT_FALSE(store->CheckUnlockItem(2));
}

}  // namespace
