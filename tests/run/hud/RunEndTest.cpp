// How a run ends on the project's own level scene: each ending once, its
// result panel after its delay with the mission analytics of that ending,
// the revive with a skip ticket and its countdown, the rewarded skip, the
// jackpot reward and the balances kept when the app pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/events/EventManager.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/ParticleControlScript.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Boots the project's data, waits for the level scene and presses the start button, so each test
// begins in a running level. The number of events sent up to then is kept in started, and the
// event helpers look only at what came later.
class RunEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    Bind();
    ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
    world.Frames(1);
    started = world.sdk().events.size();
  }
  // The pointers belong to the loaded scene. After ReplayLevel, or a skip to the next level, they
  // must be fetched again with this method before they are used.
  void Bind() {
    hud = world.Find<IngameUI>("HUD");
    gm = world.Find<gamemanager>("GameManager");
    stack = world.Find<newrocketContrlr>("Player");
    ASSERT_TRUE(hud && gm && stack);
  }
  bool Shown(const char* path) {
    GameObject* go = world.FindObject(path);
    return go && go->activeInHierarchy();
  }
  // The names of the events sent since the run started.
  std::vector<std::string> EventsSinceStart() {
    std::vector<std::string> out;
    for (std::size_t i = started; i < world.sdk().events.size(); ++i) out.push_back(world.sdk().events[i].name);
    return out;
  }
  // True if a single event has both the name and the given piece in its parameter text. The piece
  // is matched as plain text, so callers write it as it stands in the JSON, quotes included.
  bool Sent(const std::string& name, const std::string& part) {
    for (std::size_t i = started; i < world.sdk().events.size(); ++i)
      if (world.sdk().events[i].name == name && world.sdk().events[i].parameters.find(part) != std::string::npos)
        return true;
    return false;
  }

  eng::testing::World world{test_support::ProjectDataConfig()};
  IngameUI* hud = nullptr;
  gamemanager* gm = nullptr;
  newrocketContrlr* stack = nullptr;
  // An index into the world's event log. It has to be set again whenever the log is cleared or a
  // test wants to leave earlier events out.
  std::size_t started = 0;
};

TEST_F(RunEnd, EachEndingShowsItsPanelAfterItsDelayWithItsMissionEvents) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and get the HUD and
    // game manager as arguments. That also lets them act on the objects bound after each reload.
    void (*end)(IngameUI&, gamemanager&);
    float delay;
    const char* panel;
    // Compared as a whole list, so a missing, extra or reordered event fails the case. Running out
    // of bombs, for example, sends mission_failed but no mini_level_failed.
    std::vector<std::string> events;
    const char* location;  // of the mission-failed event, or none
    const char* title;     // of the plane-fail panel, or none
  };
  // The delay is the one expected, not always the one passed in: without stars CheckWin is given
  // 0.5 but the fail panel comes after 2 s.
  const Case cases[] = {
      {"a win with stars",
       [](IngameUI& h, gamemanager& g) {
         h.starVal = 2;
         g.CheckWin(1, true);
       },
       1,
       "HUD/Canvas/WinPanel",
       {"mini_level_completed", "mission_complete", "level_up", "levelEndScreenShown"},
       nullptr,
       nullptr},
      {"no stars: the win check fails the run after 2 s",
       [](IngameUI& h, gamemanager& g) {
         h.starVal = 0;
         g.CheckWin(0.5f, false);
       },
       2,
       "HUD/Canvas/FailPanel",
       {"mini_level_failed", "mission_failed", "levelEndScreenShown"},
       "levelEnd",
       nullptr},
      {"the plane destroyed",
       [](IngameUI& h, gamemanager&) { h.Fail(1, true); },
       1,
       "HUD/Canvas/PlaneFailPanel",
       {"mini_level_failed", "mission_failed"},
       "PlaneDestroyed",
       "Plane Destroyed!"},
      {"out of bombs",
       [](IngameUI& h, gamemanager&) { h.NoRocketsFail(1); },
       1,
       "HUD/Canvas/PlaneFailPanel",
       {"mission_failed"},
       "OutOfBombs",
       "Out of Bombs !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp has already started the run for the first case. The later ones come from ReplayLevel,
    // which leaves the level waiting at its menu, so the start button has to be pressed again.
    if (!gm->isDone) {
      ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
    }
    world.Frames(1);
    // Clearing the log and setting started to 0 go together: with the old index, the helpers would
    // skip the first events of the new ending.
    world.sdk().events.clear();
    started = 0;
    c.end(*hud, *gm);
    // The two waits bracket the delay. For a delay of 1 s the panel must be hidden at 0.95 s and
    // shown at 1.05 s, and no event may be sent before it either.
    world.Seconds(c.delay - 0.05f);
    EXPECT_FALSE(Shown(c.panel)) << "not before the delay";
    EXPECT_TRUE(EventsSinceStart().empty());
    world.Seconds(0.1f);
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_EQ(EventsSinceStart(), c.events);
    // The mission stays number 1 in all the cases, also after the win, because ReplayLevel returns
    // to the same level.
    EXPECT_TRUE(Sent(c.location ? "mission_failed" : "mission_complete", "\"missionID\":1"));
    if (c.location) {
      EXPECT_TRUE(Sent("mission_failed", std::string("\"failLocation\":\"") + c.location + "\""));
    }
    if (c.title) {
      EXPECT_EQ(hud->failpaneltext->text, c.title);
      // Tells the two plane-fail variants apart by the sprite object itself: the white flag
      // belongs to running out of bombs and must not appear for a destroyed plane.
      const bool flag = hud->planeDestroyImg->sprite.get() == hud->WhiteFlagSprite.get();
      EXPECT_EQ(flag, std::string(c.location) == "OutOfBombs");
    }
    // A second ending of the same run changes nothing.
    hud->Win(0);
    hud->Fail(0, false);
    world.Seconds(0.5f);
    EXPECT_EQ(EventsSinceStart(), c.events);
    // The next case starts from a fresh level scene.
    hud->ReplayLevel();
    world.Seconds(0.5f);
    Bind();
  }
}

TEST_F(RunEnd, AWinMarksAReplayAndAFirstFailARetryOfTheLevel) {
  hud->Fail(1, false);
  world.Seconds(1.1f);
  EXPECT_TRUE(Sent("mission_failed", "\"missionStartedType\":\"new\""));
  // The stored count of fails outlives the scene reload below, where the new run must be reported
  // as a retry.
  EXPECT_EQ(Prefs::GetInt("levelfailEventPref", 0), 1);
  hud->ReplayLevel();
  world.Seconds(0.5f);
  Bind();
  // Moved past the first run's events, so that the checks below can be met only by the second run.
  started = world.sdk().events.size();
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  world.Frames(1);
  EXPECT_TRUE(Sent("mission_started", "\"missionStartedType\":\"retry\""));
  hud->starVal = 1;
  // With a star in hand and no delay this ends in a win. The mission still counts as a retry, and
  // the win is stored in its own pref.
  gm->CheckWin(0, true);
  world.Seconds(0.1f);
  EXPECT_TRUE(Sent("mission_complete", "\"missionStartedType\":\"retry\""));
  EXPECT_EQ(Prefs::GetInt("levelwinEventPref", 0), 1);
  EXPECT_TRUE(Shown("HUD/Canvas/WinPanel"));
}

TEST_F(RunEnd, ASkipTicketRevivesThePlaneAndTheCountdownGivesTheRunBack) {
  // The ticket is added before the plane dies, so the fail panel already finds it when it opens
  // and shows the mark.
  gm->iapData->AddSkipIts(1);
  stack->Dead();
  world.Seconds(1.05f);
  ASSERT_TRUE(Shown("HUD/Canvas/PlaneFailPanel"));
  EXPECT_TRUE(Shown("HUD/Canvas/PlaneFailPanel/Revive/SkipIts")) << "the ticket mark shows while a ticket is held";
  ASSERT_TRUE(world.Click("HUD/Canvas/PlaneFailPanel/Revive"));
  EXPECT_EQ(gm->iapData->GetSkipItsCount(), 0) << "the ticket is spent in place of the video";
  EXPECT_TRUE(Sent("levelEndScreenAction", "\"action\":\"revive\""));
  // The revive has to clear the end flag, or the run could not end a second time. The last lines
  // of the test make it do so.
  EXPECT_FALSE(hud->isEnd);
  EXPECT_FALSE(Shown("HUD/Canvas/PlaneFailPanel"));
  EXPECT_TRUE(Shown("HUD/Canvas/ResultPanels/ContinuePanel"));
  Text* countdown = hud->countdownText.get();
  EXPECT_EQ(countdown->text, "3");
  // The waits add up to 1.25, 2.25 and 3.25 s after the revive, so the digits are read between
  // their changes. The last sample lies just past the 3.2 s at which the stack is let go.
  world.Seconds(1.25f);
  EXPECT_EQ(countdown->text, "2");
  world.Seconds(1);
  EXPECT_EQ(countdown->text, "1");
  EXPECT_TRUE(stack->stopMovement);
  world.Seconds(1);
  EXPECT_FALSE(Shown("HUD/Canvas/ResultPanels/ContinuePanel"));
  EXPECT_FALSE(stack->stopMovement) << "3.2 s after the revive the stack flies again";
  // A later ending is taken again.
  hud->NoRocketsFail(0);
  world.Frames(2);
  EXPECT_TRUE(Shown("HUD/Canvas/PlaneFailPanel"));
}

TEST_F(RunEnd, TheRewardedSkipAdvancesWithoutTheCashRewardOrTheWinEvents) {
  gm->iapData->AddSkipIts(1);
  const int cash = hud->cashPref;
  hud->Fail(0, false);
  world.Frames(2);
  ASSERT_TRUE(Shown("HUD/Canvas/FailPanel/Skip/SkipIts"));
  int wins = 0;
  // Kept in a variable because the same listener has to be handed to RemoveListener. It holds a
  // reference to the local count, so it must be removed before the test ends.
  const eng::Listener<> onWin = [&wins] { ++wins; };
  EventManager::AddListener("GameWin", onWin);
  ASSERT_TRUE(world.Click("HUD/Canvas/FailPanel/Skip"));
  EventManager::RemoveListener("GameWin", onWin);
  EXPECT_EQ(wins, 0) << "the end phase's progress is not saved for a skipped level";
  EXPECT_EQ(gm->iapData->GetSkipItsCount(), 0);
  // The skip moves the stored level from 0 to 1 right at the click, before the next scene is
  // loaded, and leaves the stored cash as it was.
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::LevelProgress, 0), 1);
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), cash);
  EXPECT_FALSE(Sent("moneyTransaction", "levelEnd rewards")) << "no cash reward (and no bricks before the base)";
  world.Seconds(0.5f);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  // The HUD is a new object after the skip. It must be fetched again before its level index is
  // read.
  Bind();
  EXPECT_EQ(hud->levelNoPref, 1);
}

TEST_F(RunEnd, TheJackpotCashIsStoredWhenGrantedAndThePanelComesAndGoes) {
  const int cash = hud->cashPref;
  hud->JackpotBossReward();
  // The two waits bracket the grant: at 3.55 s there is neither panel nor cash, at 3.65 s there
  // are both. The balance and the panel thus have to change together.
  world.Seconds(3.55f);
  EXPECT_FALSE(Shown("HUD/Canvas/ResultPanels/BossRewardPanel"));
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), cash);
  world.Seconds(0.1f);
  EXPECT_TRUE(Shown("HUD/Canvas/ResultPanels/BossRewardPanel"));
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), cash + 2000) << "stored at the grant, before any coin lands";
  EXPECT_TRUE(Sent("moneyTransaction", "\"amount\":2000"));
  world.Seconds(3);
  EXPECT_FALSE(Shown("HUD/Canvas/ResultPanels/BossRewardPanel"));
}

TEST_F(RunEnd, TheJackpotIsPaidOnceThroughItsCoinFlightToTheBalanceShownAndSaved) {
  const int cash = hud->cashPref;
  shopmanager* shop = shopmanager::Instance.get();
  ASSERT_TRUE(shop && shop->shopPS && hud->cashText);
  hud->JackpotBossReward();
  // Stops just after the grant, while the coins are still in the air. The balance and the stored
  // value already hold the 2000, and only the counter's text is behind.
  world.Seconds(3.65f);
  ASSERT_TRUE(Shown("HUD/Canvas/ResultPanels/BossRewardPanel"));
  ASSERT_TRUE(shop->shopPS->isFlying()) << "the coins fly to the counter";
  EXPECT_EQ(hud->cashPref, cash + 2000) << "the balance holds the grant once";
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), cash + 2000);
  EXPECT_LT(std::stoi(hud->cashText->text), cash + 2000) << "the counter starts behind by what is in the air";
  int shown = std::stoi(hud->cashText->text);
  // The limit of 600 frames ends the loop even if the coins never land, and the check after it
  // then reports the failure.
  for (int frame = 0; frame < 600 && shop->shopPS->isFlying(); ++frame) {
    world.Frames(1);
    const int now = std::stoi(hud->cashText->text);
    // The counter may stand still between two coins but must not drop. Its upper limit is the
    // granted balance, so a coin that was credited twice would show here.
    EXPECT_GE(now, shown) << "the counter only climbs";
    EXPECT_LE(now, cash + 2000) << "no coin brings more than its share";
    shown = now;
  }
  EXPECT_FALSE(shop->shopPS->isFlying()) << "every coin landed";
  EXPECT_EQ(hud->cashText->text, std::to_string(cash + 2000));
  EXPECT_EQ(hud->cashPref, cash + 2000) << "the landing coins credit nothing more";
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), cash + 2000);
  // Lets the reward panel close before the pause, so the save is checked on a run that has
  // settled. A credit made late, after the landing, would show in it.
  world.Seconds(3);
  world.engine().SetPause(true);
  world.Frames(1);
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), cash + 2000) << "the balance saved on pause is the one shown";
  world.engine().SetPause(false);
  world.Frames(1);
  int grants = 0;
  // Counts the transactions that name the boss reward, each comparison adding 0 or 1. The total
  // must be 1 although the cash arrives in many coins.
  for (std::size_t i = started; i < world.sdk().events.size(); ++i)
    grants += world.sdk().events[i].name == "moneyTransaction" &&
              world.sdk().events[i].parameters.find("Boss Kill Reward") != std::string::npos;
  EXPECT_EQ(grants, 1);
}

TEST_F(RunEnd, TheBalancesShownAreSavedWhenTheAppPausesOrQuits) {
  // The false changes the balance without storing it, which the check below confirms: the saved
  // value must still differ. The match after the pause can therefore come only from the pause
  // itself.
  hud->SetCashValue(hud->cashPref + 37, false);
  hud->AddBrick(5);
  EXPECT_NE(Prefs::GetInt(RunPrefKeys::Cash, 0), hud->cashPref);
  world.engine().SetPause(true);
  world.Frames(1);
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::Cash, 0), hud->cashPref);
  EXPECT_EQ(Prefs::GetInt("brickNoPref", 0), 5);
  world.engine().SetPause(false);
  world.Frames(1);
}

}  // namespace

namespace {

TEST_F(RunEnd, TheWinPanelCountsTheStarsIntoTheCrateFromLevelIndexTwo) {
  struct Case {
    int levelIndex, stars, current, next;
    int currentAfter;
    bool crate;
  };
  // From level index 2 on the stars go to the crate: 1 + 2 = 3 of 5 stays closed, while 4 + 3 = 7
  // passes 5, opens the crate and leaves 7 - 5 = 2. At index 1 the same 4 and 3 change nothing, as
  // stars are not counted there yet.
  for (Case c : {Case{0, 3, 1, 5, 1, false}, Case{1, 3, 4, 5, 4, false}, Case{2, 2, 1, 5, 3, false},
                 Case{6, 3, 4, 5, 2, true}}) {
    SCOPED_TRACE("level index " + std::to_string(c.levelIndex) + ", " + std::to_string(c.stars) + " stars");
    // Fetched anew for each case, because the HUD it hangs on is replaced by the reload at the end
    // of the loop. Both counts are overwritten, so a case does not depend on the one before it.
    ArmoryDataSaver* store = hud->armorUI->armorySave.get();
    store->lootBox.currentStars = c.current;
    store->lootBox.NextStarsCount = c.next;
    hud->levelNoPref = c.levelIndex;
    hud->battleWinPanel->levelNoPref = c.levelIndex;
    hud->starVal = c.stars;
    hud->Win(0);
    world.Seconds(0.1f);
    ASSERT_TRUE(Shown("HUD/Canvas/WinPanel"));
    // Read 0.1 s after the win, well before the reveal ends: the stars are credited when the panel
    // opens and not when they land.
    EXPECT_EQ(store->lootBox.currentStars, c.currentAfter);
    EXPECT_EQ(hud->openLootCrate, c.crate);
    EXPECT_EQ(hud->battleWinPanel->starVal, c.stars);
    // The reveal: the others turn grey and shrink away; the earned ones fly
    // into the crate bar from level index 2 on, and stay where they are below.
    world.Seconds(2.5f);
    BattleWinPanel* panel = hud->battleWinPanel.get();
    for (int i = 0; i < 3; ++i) {
      const bool earned = i < c.stars;
      eng::GameObject* star = panel->stars[i]->gameObject();
      // The sprite is checked for the earned stars too, which must not have turned grey.
      EXPECT_EQ(panel->starsImg[i]->sprite.get() == panel->inActiveStar.get(), !earned) << "star " << i;
      if (!earned) {
        EXPECT_NEAR(star->transform()->localScale().x, 0, 1e-4) << "star " << i;
      } else {
        // Up to level index 1 an earned star stays active in its place. From 2 on it is
        // deactivated once it has flown into the crate bar.
        EXPECT_EQ(star->activeSelf(), c.levelIndex <= 1) << "star " << i;
      }
    }
    hud->ReplayLevel();
    world.Seconds(0.5f);
    Bind();
  }
}

}  // namespace
