// The one advance after a level's end, called with each of its two ways (a
// won level, a skip) in each kind of level: what each way pays, saves and
// marks. The order of the panels and scenes after it is the chain test's.
#include <gtest/gtest.h>

#include <string>

#include "base/metamanager.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventManager.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

namespace level_end_advance_test {

enum class Kind { Rocket, Attack };
enum class Way { Win, Skip };

struct AdvanceCase {
  const char* name;
  Kind kind;
  Way way;
  bool cashPaid;   // the level's cash reward
  bool bricks;     // the level's bricks saved
  bool winEvents;  // "GameWin" and "SaveBoss" raised
  bool markedWon;  // the ending counts as a won level for the scene choice
  int levelMoves;  // the stored level index moves by this
  int shields;     // shields gained
};

class LevelEndAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(LevelEndAdvance, EachWayPaysSavesAndMarksWhatItsParametersSay) {
  const AdvanceCase& c = GetParam();
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), "Level");
  auto* hud = world.Find<IngameUI>("HUD");
  auto* gm = world.Find<gamemanager>("GameManager");
  ASSERT_TRUE(hud && gm && hud->eM && hud->metaM);
  gm->isRocketGame = c.kind == Kind::Rocket;
  gm->isAttackGame = c.kind == Kind::Attack;
  gm->isBaseLevel = false;
  hud->levelNoPref = 3;
  eng::Prefs::SetInt(RunPrefKeys::LevelNo, 3);
  hud->isLastWin = false;
  hud->lastScene = 0;
  hud->openLootCrate = false;
  EconomyManager* economy = hud->eM.get();
  economy->_calculatedReward = 40;
  economy->CurrentBrickReward = 6;
  metamanager* meta = hud->metaM.get();
  meta->isbaseEnabled = true;
  meta->shieldNoPref = 0;
  const int cash = hud->cashPref;
  const int bricks = economy->brickNoPref;
  int wins = 0, bossSaves = 0;
  const eng::Listener<> onWin = [&wins] { ++wins; };
  const eng::Listener<> onBossSave = [&bossSaves] { ++bossSaves; };
  EventManager::AddListener(EventConstants::WIN_EVENT, onWin);
  EventManager::AddListener(EventConstants::SAVE_BOSS_EVENT, onBossSave);

  hud->AdvanceAfterLevelEnd(c.way == Way::Win ? IngameUI::kAdvanceAfterWin : IngameUI::kAdvanceAfterSkip);

  EventManager::RemoveListener(EventConstants::WIN_EVENT, onWin);
  EventManager::RemoveListener(EventConstants::SAVE_BOSS_EVENT, onBossSave);
  EXPECT_EQ(hud->cashPref, cash + (c.cashPaid ? 40 : 0));
  EXPECT_EQ(eng::Prefs::GetInt(RunPrefKeys::Cash, 0), cash + (c.cashPaid ? 40 : 0));
  EXPECT_EQ(eng::Prefs::GetInt(ProgressionPrefKeys::Bricks, 0), bricks + (c.bricks ? 6 : 0));
  EXPECT_EQ(wins, c.winEvents ? 1 : 0);
  EXPECT_EQ(bossSaves, c.winEvents ? 1 : 0);
  EXPECT_EQ(hud->isLastWin, c.markedWon);
  EXPECT_EQ(hud->lastScene, c.markedWon ? (c.kind == Kind::Attack ? 1 : 2) : 0);
  EXPECT_EQ(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 3 + c.levelMoves);
  EXPECT_EQ(meta->shieldNoPref, c.shields);
  EXPECT_FALSE(hud->isLevelWin);
  EXPECT_FALSE(hud->isLevelFail);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelEndAdvance,
    ::testing::Values(AdvanceCase{"RocketLevelWon", Kind::Rocket, Way::Win, true, true, true, false, 1, 0},
                      AdvanceCase{"RocketLevelSkipped", Kind::Rocket, Way::Skip, false, true, false, true, 1, 0},
                      AdvanceCase{"AttackWon", Kind::Attack, Way::Win, false, true, true, false, 0, 1},
                      AdvanceCase{"AttackSkipped", Kind::Attack, Way::Skip, false, false, false, true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace level_end_advance_test
