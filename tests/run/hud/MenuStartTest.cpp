// The menu of the project's level scene: the start of a run with its
// analytics (once, the attack level's own event), the plane-upgrade
// tutorial marker taken at level index 2, and the pre-start guard of the
// boss and attack levels that keeps the menu up until the run starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "combat/endphase/endPart.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Checks how the level scene's menu hands over to a run, by calling the HUD's methods directly or
// by setting flags and letting frames pass. Boot brings the world up, finds the HUD and the game
// manager and notes how many analytics events exist, so that later scans see just what the test
// caused. It is separate from construction so that a test can store preferences first. The event
// test does without this fixture and builds a new world for each of its cases.
class MenuStart : public ::testing::Test {
 protected:
  void Boot() {
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = world.Find<IngameUI>("HUD");
    gm = world.Find<gamemanager>("GameManager");
    ASSERT_TRUE(hud && gm);
    before = world.sdk().events.size();
  }
  std::vector<std::string> EventsSince() {
    std::vector<std::string> out;
    for (std::size_t i = before; i < world.sdk().events.size(); ++i) out.push_back(world.sdk().events[i].name);
    return out;
  }

  eng::testing::World world{test_support::ProjectDataConfig()};
  IngameUI* hud = nullptr;
  gamemanager* gm = nullptr;
  std::size_t before = 0;
};

// A start can happen once per run, so each case needs a world of its own. The attack flag is set
// after boot and before StartGame, which picks the events to send from it.
TEST(MenuStartEvents, TheStartSendsTheMissionEventsOnceAndTheAttackLevelItsOwn) {
  struct Case {
    bool attack;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {false, {"mission_started", "missionStartedItems"}},
      {true, {"AttackLevelStarted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack ? "attack level" : "rocket level");
    eng::testing::World fresh{test_support::ProjectDataConfig()};
    ASSERT_TRUE(fresh.BootFromData());
    fresh.Seconds(1);
    IngameUI* ui = fresh.Find<IngameUI>("HUD");
    gamemanager* manager = fresh.Find<gamemanager>("GameManager");
    ASSERT_TRUE(ui && manager);
    manager->isAttackGame = c.attack;
    // Events sent during boot lie before this index and are left out of the comparison.
    const std::size_t from = fresh.sdk().events.size();
    ui->StartGame();
    std::vector<std::string> sent;
    for (std::size_t i = from; i < fresh.sdk().events.size(); ++i) {
      const std::string& name = fresh.sdk().events[i].name;
      // Other events may be sent at the start without failing the test; these three are compared
      // by name, number and order.
      if (name == "mission_started" || name == "missionStartedItems" || name == "AttackLevelStarted")
        sent.push_back(name);
      if (name == "mission_started") {
        // The boss of the start analytics is the end part's.
        ASSERT_TRUE(ui->eP);
        // The event counts bosses from 1 while the stored value counts from 0, so a stored 0 must
        // appear as "bossID":1.
        const std::string boss = "\"bossID\":" + std::to_string(ui->eP->jackpotbossHealthMultiPref + 1);
        EXPECT_NE(fresh.sdk().events[i].parameters.find(boss), std::string::npos) << fresh.sdk().events[i].parameters;
      }
    }
    EXPECT_EQ(sent, c.events);
    EXPECT_TRUE(manager->isDone);
    ASSERT_TRUE(ui->menuPanel);
    EXPECT_FALSE(ui->menuPanel->activeSelf()) << "the menu gives way to the run";
    // Here the full event count is compared, not the filtered names, so a second start may not
    // send an event of any kind.
    const std::size_t after = fresh.sdk().events.size();
    ui->StartGame();
    EXPECT_EQ(fresh.sdk().events.size(), after) << "a second start sends nothing";
  }
}

TEST_F(MenuStart, ThePlaneUpgradeTutorialOpensOnceAtLevelIndexTwoAndOnlyWithItsPanel) {
  // Must be stored before Boot, because the HUD reads the level index while the scene starts.
  Prefs::SetInt("levelNoPref", 2);
  Boot();
  ASSERT_TRUE(hud->menuPanel);
  EXPECT_TRUE(hud->menuPanel->activeSelf()) << "no tutorial panel: the menu stays up";
  // Without a panel the marker stays 0, so the tutorial is not used up and can still open on a
  // later start.
  EXPECT_EQ(Prefs::GetInt("planeUpgradedPref", 0), 0);

  auto* panel = new GameObject("PlaneUpgrade");  // owned by the active scene
  // Hidden first, so that finding it active afterwards proves that Start opened it.
  panel->SetActive(false);
  hud->PlaneUpgradePanel = panel;
  hud->Start();  // the next scene start at the same level index
  EXPECT_EQ(Prefs::GetInt("planeUpgradedPref", 0), 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(hud->menuPanel->activeSelf());

  hud->DisablePlaneUpgrade();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(hud->menuPanel->activeSelf()) << "the menu comes back to start the run";
  bool unlocked = false;
  // Scans everything since boot, since the event only has to be sent somewhere along the
  // tutorial's opening and closing.
  for (std::size_t i = before; i < world.sdk().events.size(); ++i)
    unlocked = unlocked || world.sdk().events[i].name == "unlockedItem";
  EXPECT_TRUE(unlocked);

  // The level index is still 2 and the panel is still set, so only the stored marker keeps the
  // tutorial closed this time.
  hud->Start();
  EXPECT_FALSE(panel->activeSelf()) << "the tutorial opens once";
}

TEST_F(MenuStart, TheGuardKeepsTheBossMenuUpUntilTheRunStarts) {
  Boot();
  ASSERT_TRUE(hud->menuPanel && hud->gameplayPanel && hud->loadingPanel);
  gm->isBaseLevel = true;
  // All three panels are put in the opposite of the state the guard wants, so one frame has to
  // correct each of them.
  hud->menuPanel->SetActive(false);
  hud->gameplayPanel->SetActive(true);
  hud->loadingPanel->SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(hud->menuPanel->activeSelf());
  EXPECT_FALSE(hud->gameplayPanel->activeSelf());
  EXPECT_FALSE(hud->loadingPanel->activeSelf());

  // The level stays a boss level; canStart alone lifts the guard, and the menu hidden by hand must
  // then stay hidden.
  gm->canStart = true;  // the run has begun: the guard lets the panels be
  hud->menuPanel->SetActive(false);
  world.Frames(1);
  EXPECT_FALSE(hud->menuPanel->activeSelf());
}

}  // namespace
