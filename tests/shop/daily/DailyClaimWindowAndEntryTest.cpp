// The claim window of a money day (claim, doubled by a watched video, a
// cancelled video, no video ready, repeated presses) and the entry popup that
// opens the calendar by itself at the first menu entry of a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "run/hud/IngameUI.h"
#include "shop/daily/DailyRewardClaimWindowController.h"
#include "shop/daily/DailyTimer.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Here Boot() leaves a reward ready to claim, so no test has to wait for one. OpenAndClaim() then
// presses the calendar's own button, and the tests go on from the window it opens, or from the
// skin panel on a skin day.
class DailyClaimWindow : public ::testing::Test {
 protected:
  static constexpr const char* Panel = "/HUD/Canvas/DailyRewardPanel";
  static std::string At(const std::string& rest) { return std::string(Panel) + "/" + rest; }
  // Window() is the path of the window itself and Window("Claim") that of its claim button.
  // At("Claim") is a different button, the calendar's own.
  static std::string Window(const std::string& rest = "") {
    return At("daily_reward_claim_window") + (rest.empty() ? "" : "/" + rest);
  }

  void SetUp() override { world->clock().SetLocal(2026, 12, 27, 10, 0, 0); }

  // Boots the shipped game; day `claimed` + 1 is available.
  void Boot(int level, bool featureSet, int claimed = 0) {
    // Written in both cases, so the feature set is off by an explicit "false" and not by a missing
    // value.
    world->sdk().remoteValues["3_reward_timer_rv"] = featureSet ? "true" : "false";
    Prefs::SetInt("levelNoPref", level);
    Prefs::SetInt("dayNoPref", claimed);
    // The flag says the reward is already available, and the stamp below, equal to now, says it
    // became so at this moment.
    Prefs::SetInt("isDailyLockTimerPref", 1);
    Prefs::SetString("LastTimeClicked", std::to_string(world->clock().LocalTicks()));
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    shop = world->Find<shopmanager>("ShopManager");
    ASSERT_TRUE(shop);
  }
  // With the feature set on, this press pays nothing on a money day; the money comes from the
  // button pressed in the window. On a skin day the press itself pays.
  void OpenAndClaim() {
    shop->openDailyReward();
    world->Seconds(1);
    ASSERT_TRUE(world->Click(At("Claim")));
    world->Seconds(1.5f);  // the intro and the reveal
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  int Played(const std::string& clip) const {
    int n = 0;
    for (const AudioLogEntry& e : world->audio()) n += e.clip == clip ? 1 : 0;
    return n;
  }
  // Looked up at each call, so it belongs to the world and scene that are current.
  DailyRewardClaimWindowController* Controller() const {
    return world->Find<DailyRewardClaimWindowController>(Window());
  }

  std::unique_ptr<eng::testing::World> world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  shopmanager* shop = nullptr;
};

TEST_F(DailyClaimWindow, AMoneyDayOpensTheWindowThatPaysOnceOrTwiceWithAWatchedVideo) {
  struct Case {
    const char* press;
    bool earned;
    int cash;
  };
  // Day 1 is worth 100: Claim pays it once, and Multiply with a watched video pays 2 * 100 = 200.
  // The day count goes up by one either way.
  for (Case c : {Case{"Claim", true, 100}, Case{"Multiply", true, 200}}) {
    SCOPED_TRACE(c.press);
    world.reset();
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
    Boot(0, true);
    OpenAndClaim();
    ASSERT_TRUE(Shown(Window()));
    EXPECT_FALSE(Shown(At("Claim"))) << "the calendar's claim button gives way to the window";
    EXPECT_EQ(world->Find<Text>(Window("Frame/Amount"))->text, "$100");
    EXPECT_TRUE(Shown(Window("Multiply")));
    EXPECT_EQ(Played("dailyreward_claim"), 1);
    ASSERT_TRUE(world->Click(Window(c.press)));
    world->Seconds(0.5f);
    EXPECT_FALSE(Shown(Window()));
    EXPECT_EQ(Prefs::GetInt("cashPref"), c.cash);
    EXPECT_EQ(Prefs::GetInt("dayNoPref"), 1);
  }
}

TEST_F(DailyClaimWindow, ACancelledVideoPaysNothingAndBothButtonsWorkAgain) {
  Boot(0, true);
  OpenAndClaim();
  // The video still plays but ends without a reward, unlike the test below, where none is ready.
  world->sdk().rewardEarned = false;
  ASSERT_TRUE(world->Click(Window("Multiply")));
  world->Seconds(0.5f);
  EXPECT_TRUE(Shown(Window())) << "the window stays for another choice";
  // The flag has to be down again for the Claim press that follows, which pays the single amount.
  EXPECT_FALSE(Controller()->isProcessing);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 0);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 0);
  ASSERT_TRUE(world->Click(Window("Claim")));
  world->Frames(2);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 100);
}

TEST_F(DailyClaimWindow, WithNoVideoReadyTheNoticeShowsAndTheWindowStaysUsable) {
  Boot(0, true);
  OpenAndClaim();
  // Turned off only after the window has opened, so the video goes missing between the offer and
  // the press.
  world->sdk().rewardedReady = false;
  DailyRewardClaimWindowController* window = Controller();
  // Called directly and not by a click, so the handler runs whatever state the button is in.
  window->OnMultiplyPressed();
  world->Frames(2);
  EXPECT_FALSE(window->isProcessing);
  EXPECT_TRUE(Shown(Window()));
  EXPECT_EQ(Prefs::GetInt("cashPref"), 0);
  window->OnMultiplyPressed();
  EXPECT_FALSE(window->isProcessing) << "the player can press again";
}

TEST_F(DailyClaimWindow, PressingClaimTwiceGrantsOnce) {
  Boot(0, true);
  OpenAndClaim();
  DailyRewardClaimWindowController* window = Controller();
  // Both presses and the calendar's grant come before the next frame, so the guard cannot rely on
  // the window having closed in between. A second grant would show as day count 2 and more than
  // 100 in cash.
  window->OnClaimPressed();
  window->OnClaimPressed();
  shop->GrantDailyReward();  // the calendar's own button, pressed as well
  world->Frames(2);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 100);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 1);
}

TEST_F(DailyClaimWindow, TheEntryPopupOpensTheCalendarOnceAtTheFirstEntryFromLevelThreeOn) {
  struct Case {
    int level;
    bool featureSet;
    bool opens;
  };
  // With the feature set on, the popup opens from level counter 3 upwards, so 7 opens and 2 does
  // not. With it off only 3 itself opens, so 7 stays closed.
  for (Case c : {Case{7, true, true}, Case{7, false, false}, Case{2, true, false}, Case{3, false, true}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.featureSet ? " on" : " off"));
    world.reset();
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
    Boot(c.level, c.featureSet);
    EXPECT_EQ(Shown(Panel), c.opens);
    EXPECT_EQ(shop->isDailyPanelOpen, c.opens);
    // Closed first, so that a panel seen after the replay could only have been opened by the new
    // menu entry.
    shop->CloseDailyReward();
    IngameUI::Instance->ReplayLevel();
    world->Seconds(1);
    // The replay loads the scene again, so the earlier pointer must not be used for the calls
    // below.
    shop = world->Find<shopmanager>("ShopManager");
    EXPECT_FALSE(Shown(Panel)) << "a second menu entry of the run does not open it";
    // The menu's button opens it any time.
    shop->openDailyReward();
    world->Frames(1);
    EXPECT_TRUE(Shown(Panel));
  }
}

TEST_F(DailyClaimWindow, ASkinDayNeverGoesThroughTheWindow) {
  Boot(0, true, 4);  // day 5, a skin day
  // The feature set is on, so the kind of day alone decides that the press goes straight to the
  // skin panel and counts day 5 as claimed.
  OpenAndClaim();
  EXPECT_FALSE(Shown(Window()));
  EXPECT_TRUE(Shown(At("SkinUnlockPanel")));
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 5);
}

}  // namespace
