// The player base scene as shipped: what a throw saves, a completed
// environment's wrap to the first one, stale preferences kept within the
// base's lists, the developer keys behind the debug lock, and browsing the
// environments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "base/Base.h"
#include "base/PlayerBase.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/DebugLockSession.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/PopupNeedBricksPanel.h"
#include "tests/support/ProjectData.h"
#include "tests/support/SceneLoads.h"
#include "tests/support/TempFolder.h"

using eng::Prefs;

namespace {

// Runs the shipped base scene from chosen preferences and checks how PlayerBase and Base take them
// up, what they save, and where they lead. Each test first writes its preferences and then calls
// Enter, which loads the scene, steps two frames and finds both components again. The tests then
// act through the components, the keyboard or a click, and compare the counters in memory with the
// saved preferences. The two differ when a change has not been saved, so several tests check both.
std::string BaseSceneText() {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Base.scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

eng::EngineConfig InFolder(const test_support::TempFolder& dir) {
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  return cfg;
}

// The folder is declared before the world that is configured from it. Both pointers belong to the
// scene loaded last, so a test that enters again must not keep older copies of them.
struct PlayerBaseSceneTest : ::testing::Test {
  test_support::TempFolder dir{"player-base-scene"};
  eng::testing::World world{InFolder(dir)};
  PlayerBase* pb = nullptr;
  Base* base = nullptr;

  void Enter() {
    world.Load(BaseSceneText());
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(2);
    pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
    base = world.Find<Base>("/Base");
    ASSERT_TRUE(pb && base);
  }
  bool Logged(const std::string& part) const {
    const auto logs = world.LogTexts();
    return std::any_of(logs.begin(), logs.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(PlayerBaseSceneTest, GetBaseLevelIsZeroOnAFreshInstall) {
  // Asked before any scene is loaded: the static call has to answer from the saved state, with no
  // PlayerBase object to turn to.
  EXPECT_EQ(PlayerBase::GetBaseLevel(), 0);
  Enter();
  EXPECT_EQ(PlayerBase::GetBaseLevel(), 0);
}

TEST_F(PlayerBaseSceneTest, AThrowSavesTheBricksHeldWithTheBuildingsTally) {
  Prefs::SetInt("brickNoPref", 5);
  Enter();
  for (int throws = 1; throws <= 3; ++throws) {
    pb->SpawnBrick();
    // Saved in the same step: a kill now neither gives the bricks back nor
    // loses them from the building.
    EXPECT_EQ(Prefs::GetInt("brickNoPref", -1), 5 - throws);
    // The two numbers move together: with 5 bricks, the third throw leaves 2 in hand and 3 on the
    // building.
    EXPECT_EQ(Prefs::GetInt("PlayerBaseHealthPref", -1), throws);
  }
}

TEST_F(PlayerBaseSceneTest, TheLastBuildingOfTheLastEnvironmentLeadsBackToTheFirst) {
  // The second (last) environment, on its last building, one brick short.
  Prefs::SetInt("playerBaseNoPref", 1);
  // Parts count from 0, so 4 is the last of the five buildings checked below. One brick takes the
  // tally from 59 to the full cost and sets off the change of environment.
  Prefs::SetInt("PlayerBasePartNoPref", 4);
  Prefs::SetInt("PlayerBaseHealthPref", 59);
  Prefs::SetInt("baseLevelNopref", 8);
  Prefs::SetInt("boostNoPref", 13);
  Prefs::SetInt("brickNoPref", 10);
  Enter();
  ASSERT_EQ(base->partLength, 5);
  pb->SpawnBrick();
  // Long enough for the brick's flight and the whole change of environment. The environment then
  // wraps from 1 to 0, with the part and the tally back at 0.
  world.Seconds(12);
  EXPECT_EQ(Prefs::GetInt("playerBaseNoPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("PlayerBasePartNoPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("PlayerBaseHealthPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("baseLevelNopref", -1), 9) << "the base level keeps rising";
  EXPECT_EQ(Prefs::GetInt("boostNoPref", -1), 13) << "the last building grows no boost";
  EXPECT_EQ(base->currentBaseName, "GREEN VALLEY");
  EXPECT_EQ(base->partLength, 4);
  EXPECT_FALSE(pb->StopAction);
}

TEST_F(PlayerBaseSceneTest, StalePreferencesNeverIndexPastTheBase) {
  Prefs::SetInt("attackedBaseNoPref", 9);
  Prefs::SetInt("PlayerBasePartNoPref", 12);
  Prefs::SetInt("playerBaseNoPref", 5);
  std::filesystem::create_directories(dir / "persistent");
  // The attack record has to lie on disk before Enter, since the stored values are read as the
  // scene starts. Its segment 7 is one more value that is out of range.
  std::ofstream(dir / "persistent/AttackData.json") << R"({"addEnemyShield": false, "CurrentsegmentNo": 7})";
  Enter();
  EXPECT_EQ(base->currentBaseName, "GREEN VALLEY");
  EXPECT_EQ(pb->PlayerBasePartNoPref, 0);
  // The environment falls back to the first, which has 4 buildings, so the 9 damaged ones stored
  // are cut to 4. The null check comes before the flag is read.
  int damaged = 0;
  for (const auto& b : base->_baseBuildings) damaged += b && b->isDamaged ? 1 : 0;
  EXPECT_EQ(damaged, 4) << "no more buildings damaged than stand";
  EXPECT_TRUE(Logged("9 damaged buildings stored but only 4 stand"));
  EXPECT_TRUE(Logged("building 12 is outside the 4 buildings"));
  EXPECT_TRUE(Logged("environment 5 does not exist"));
}

TEST_F(PlayerBaseSceneTest, TheDeveloperKeysActOnlyInAnUnlockedSession) {
  Prefs::SetInt("brickNoPref", 3);
  Enter();
  // The lock is reached through static calls and not through the world, so the test sets it to
  // locked itself before the first press.
  DebugLockSession::Reset();
  world.input().KeyDown(eng::KeyCode::O);
  world.Frames(2);
  world.input().KeyUp(eng::KeyCode::O);
  world.Frames(2);
  EXPECT_EQ(pb->brickNoPref, 3);
  DebugLockSession::Unlock();
  world.input().KeyDown(eng::KeyCode::O);
  // The key is held for two frames but pays a single thousand, 3 to 1003: it acts on the press and
  // not on each frame it is held.
  world.Frames(2);
  world.input().KeyUp(eng::KeyCode::O);
  world.Frames(2);
  DebugLockSession::Reset();
  EXPECT_EQ(pb->brickNoPref, 1003);
}

TEST_F(PlayerBaseSceneTest, BrowsingShowsLockedAndCompletedEnvironments) {
  Prefs::SetInt("playerBaseNoPref", 1);
  Enter();
  eng::Text* info = base->baseInfoText.get();
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->gameObject()->activeSelf()) << "hidden while the player's own environment is viewed";
  // The player is in environment 1, so going back shows environment 0, which lies behind the
  // player and counts as completed. With nothing before it, the arrow back disappears too.
  base->PrevSubBase();
  EXPECT_TRUE(info->gameObject()->activeSelf());
  EXPECT_EQ(info->text, "COMPLETED !");
  EXPECT_EQ(info->color, eng::Color(0, 1, 0, 1));
  EXPECT_FALSE(base->basePanel->activeSelf());
  EXPECT_FALSE(base->prevSubBaseArrow->activeSelf());
  base->NextSubBase();
  EXPECT_TRUE(base->basePanel->activeSelf());
  EXPECT_FALSE(base->NextSubBaseArrow->activeSelf()) << "the player's environment is the last";
}

}  // namespace

namespace {

TEST_F(PlayerBaseSceneTest, TheLastBrickOpensTheNeedBricksPopupWhoseVideoPaysFifty) {
  Prefs::SetInt("brickNoPref", 1);
  Enter();
  pb->StartShoot();
  pb->SpawnBrick();
  EXPECT_EQ(pb->brickNoPref, 0);
  EXPECT_FALSE(pb->canShoot);
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(popups);
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  // Just past the popup's delay of 0.5 s. The check before this line shows that the popup does not
  // open in the same step as the throw.
  world.Seconds(0.6f);
  ASSERT_TRUE(popups->IsOpen(PopupManager::PopupType::PopupNeedBricks)) << "0.5 s after the last brick";
  // The video's reward: its bricks land on the counter and the popup reports them.
  auto* popup = world.Find<PopupNeedBricksPanel>("/PopupManager/SecondPopups/PopupNeedBricks");
  ASSERT_TRUE(popup);
  // Calls the reward's handler with success, in place of playing a video; the counter then goes
  // from 0 to 50.
  popup->GrantMultiplyRv(true);
  world.Seconds(4);
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  EXPECT_EQ(pb->brickNoPref, 50);
  EXPECT_EQ(Prefs::GetInt("brickNoPref", -1), 50);
}

TEST_F(PlayerBaseSceneTest, TheNeedBricksPopupsOfferGrantsItsThousandBricksOnce) {
  Prefs::SetInt("brickNoPref", 1);
  Enter();
  pb->StartShoot();
  pb->SpawnBrick();
  world.Seconds(0.6f);
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(popups && popups->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  // Goes through the button in the scene, so its wiring is tested along with the grant. After 4 s
  // the count is exactly 1000; a second grant would show as 2000.
  ASSERT_TRUE(world.Click("/PopupManager/SecondPopups/PopupNeedBricks/Offer"));
  world.Seconds(4);
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  EXPECT_EQ(pb->brickNoPref, 1000);
  EXPECT_EQ(Prefs::GetInt("brickNoPref", -1), 1000);
}

TEST_F(PlayerBaseSceneTest, PlayLeavesForTheLevelOrTheBossStep) {
  // Pairs the stored step with the build index expected: steps 0 and 3 lead to scene 1, step 4 to
  // scene 2. Steps 3 and 4 stand on the two sides of the change.
  for (const auto& [step, scene] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{4, 2}}) {
    SCOPED_TRACE(step);
    Prefs::SetInt("levelprogressNo", step);
    Prefs::SetInt("brickNoPref", 7);
    Enter();
    // Changed in memory only, while the preference still says 7, so the 5 read at the end can only
    // come from the save made on leaving.
    pb->brickNoPref = 5;
    EXPECT_EQ(test_support::BuildIndexLoadedBy(world, [&] { pb->LoadLevel(); }), scene);
    EXPECT_EQ(Prefs::GetInt("brickNoPref", -1), 5) << "the bricks are saved on leaving";
  }
}

}  // namespace
