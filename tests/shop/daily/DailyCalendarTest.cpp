// The daily calendar in the shipped level scene, on a fake wall clock: the
// first menu entry at its level opens it with day 1 available, claims pay
// and start the next wait from the moment the day became available, a clock
// set back counts as no time passed, nothing unlocks after day 9, the video
// shortens the wait, and the faults the calendar guards against.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "devtools/DebugModeProtection.h"
#include "engine/core/GameObject.h"
#include "engine/device/FakeClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "run/hud/IngameUI.h"
#include "shop/daily/DailyReward.h"
#include "shop/daily/DailyRewardRules.h"
#include "shop/daily/DailyTimer.h"
#include "shop/skins/shopItems.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kPanel = "/HUD/Canvas/DailyRewardPanel";
// The clock and the stamp count in ticks of 100 ns. One hour is 3600 * 10,000,000 = 36,000,000,000
// ticks, more than 32 bits hold, so the constants are 64-bit from the start.
constexpr std::uint64_t kTicksPerSecond = 10000000ull;
constexpr std::uint64_t kHour = 3600ull * kTicksPerSecond;

std::string TilePath(int day) { return std::string(kPanel) + "/Content/Tiles/Day" + std::to_string(day); }

// Each test writes the saved state it wants, calls Boot() so that the game starts from that state,
// and then Open() to bring the panel up. Prefs written after Boot() would miss the values the game
// has read at its start.
class DailyCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    // Called on the class rather than on an object of the world, and on both sides of each test,
    // so that the session unlocked by the key R test does not reach the tests that run after it.
    DebugModeProtection::ResetSessionState();
    // Set before the test body runs, because the tests work out their stamps from Now() before
    // they boot.
    world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
  }
  void TearDown() override { DebugModeProtection::ResetSessionState(); }

  // Boots the shipped game at level counter `level` (0-based).
  void Boot(int level, bool featureSet = false) {
    // Has to be in place before the boot. With featureSet false the key is not written at all.
    if (featureSet) world->sdk().remoteValues["3_reward_timer_rv"] = "true";
    Prefs::SetInt("levelNoPref", level);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    Bind();
  }
  // Keeps raw pointers into the scene loaded at this moment, so it runs again after each menu
  // entry. A pointer a test has fetched itself from the earlier scene has to be looked up again
  // too.
  void Bind() {
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    shop = world->Find<shopmanager>("ShopManager");
    timer = world->Find<DailyTimer>(kPanel);
    ASSERT_TRUE(shop && timer);
  }
  // A second menu entry in the same run of the app.
  void NextMenuEntry() {
    // The world stays the same here, so what the game remembers for the run is kept. A new start
    // of the game needs a new world instead.
    IngameUI::Instance->ReplayLevel();
    world->Seconds(1);
    Bind();
  }
  std::uint64_t Now() { return world->clock().LocalTicks(); }
  // Writes plain decimal ticks, the form that Stamp() reads back through the game's parser.
  void SetStamp(std::uint64_t ticks) { Prefs::SetString("LastTimeClicked", std::to_string(ticks)); }
  std::uint64_t Stamp() const {
    std::uint64_t t = 0;
    // Uses the game's own parser, so a stamp the game could not read fails the test here. It is
    // EXPECT and not ASSERT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(DailyRewardRules::TryParseTicks(Prefs::GetString("LastTimeClicked"), t));
    return t;
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    // A path without an object counts as not shown, and so does an object that is on itself but
    // stands under a parent that is off.
    return go && go->activeInHierarchy();
  }
  bool PanelOpen() const { return Shown(kPanel); }
  std::string Countdown() const { return world->Find<Text>(std::string(kPanel) + "/Countdown/Time")->text; }
  DailyReward* Tile(int day) const { return world->Find<DailyReward>(TilePath(day)); }
  int Played(const std::string& clip) const {
    int n = 0;
    // Compares the whole clip name, so "dailyreward" does not count "dailyreward_accelerate".
    for (const AudioLogEntry& e : world->audio()) n += e.clip == clip ? 1 : 0;
    return n;
  }
  void Open() {
    shop->openDailyReward();
    world->Seconds(1);  // the panel's content has grown in
  }
  // Jumps the wall clock in one step and runs a single frame for the calendar to notice, so a wait
  // of hours costs one frame. Negative seconds set the clock back.
  void Wait(double seconds) {
    world->clock().Advance(seconds);
    world->Frames(1);
  }

  // Held by pointer so that the tests that loop over cases can end one world and start another
  // within a single test.
  std::unique_ptr<eng::testing::World> world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  shopmanager* shop = nullptr;
  DailyTimer* timer = nullptr;
};

TEST_F(DailyCalendar, TheFirstMenuEntryAtLevelThreeOpensItWithDayOneAvailable) {
  struct Case {
    int level;
    bool opens;
  };
  // Without the feature set the calendar opens at level counter 3 exactly: 2 and 4 are the
  // neighbours on both sides.
  for (Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.level);
    // The old world is destroyed before the new one is built. The assignment alone would build the
    // second world while the first still lives.
    world.reset();  // a new start of the game
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    // The time set in SetUp() belonged to the world just destroyed.
    world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
    Boot(c.level);
    EXPECT_EQ(PanelOpen(), c.opens);
    EXPECT_EQ(Played("dailyreward"), c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_TRUE(Shown(std::string(kPanel) + "/Claim")) << "day 1 is available at once";
      EXPECT_FALSE(Shown(std::string(kPanel) + "/Close")) << "a waiting reward is claimed first";
      // 1 means a reward waits to be claimed; 0 means none does, as while a wait runs.
      EXPECT_EQ(Prefs::GetInt("isDailyLockTimerPref"), 1);
      EXPECT_EQ(Stamp(), Now()) << "the stamp is written with now";
      EXPECT_EQ(shop->dR.get(), Tile(1));
    }
    // The first entry decided for the whole run: a later entry at level 3
    // does not open the calendar by itself.
    shop->CloseDailyReward();
    // Puts the second entry at the level that would open the calendar, so only the decision made
    // at the first entry can keep it closed.
    Prefs::SetInt("levelNoPref", 3);
    NextMenuEntry();
    EXPECT_FALSE(PanelOpen());
  }
}

TEST_F(DailyCalendar, AClaimedMoneyDayPaysAndTheNextWaitCountsFromWhenItBecameAvailable) {
  // Day 3 became available at 10:00; it is claimed at 15:00; day 4 comes at
  // 10:00 the next day.
  Prefs::SetInt("dayNoPref", 2);
  Prefs::SetInt("cashPref", 50);
  // Exactly one wait of 24 hours ago, so this also checks that the reward comes at the full 24
  // hours and not a moment later.
  SetStamp(Now() - 24 * kHour);
  Boot(0);
  Open();
  ASSERT_EQ(timer->isDailyLockTimerPref, 1) << "the wait for day 3 has passed";
  EXPECT_EQ(Stamp(), Now());
  // Kept before the clock moves on, to compare with the stamp after the claim.
  const std::uint64_t available = Now();
  Wait(5 * 3600);
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Claim"));
  world->Frames(1);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 3);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 250) << "day 3 is worth 200";
  EXPECT_EQ(IngameUI::Instance->cashPref, 250);
  EXPECT_EQ(Prefs::GetInt("isDailyLockTimerPref"), 0);
  EXPECT_EQ(Stamp(), available) << "the claim does not move the stamp";
  EXPECT_EQ(Countdown(), "19h 00m 00s");
  // Since the stamp, 5 h + 19 h - 1 s have passed, one second short of the wait. The next step of
  // 1 s completes it.
  Wait(19 * 3600 - 1);
  EXPECT_EQ(timer->isDailyLockTimerPref, 0);
  EXPECT_EQ(Countdown(), "0h 00m 01s");
  Wait(1);
  EXPECT_EQ(timer->isDailyLockTimerPref, 1) << "day 4 at 10:00 the next day";
  EXPECT_TRUE(Shown(std::string(kPanel) + "/Claim"));
  // The flight after the claim credits nothing again.
  world->Seconds(3);
  EXPECT_EQ(IngameUI::Instance->cashPref, 250);
}

TEST_F(DailyCalendar, AClockSetBackCountsAsNoTimePassed) {
  Prefs::SetInt("dayNoPref", 1);
  const std::uint64_t stamp = Now();
  SetStamp(stamp);
  Boot(0);
  Open();
  // The clock now reads 09:00, an hour before the stamp. The countdown has to stay at 24 hours and
  // not grow to 25.
  Wait(-3600);
  EXPECT_EQ(Countdown(), "24h 00m 00s") << "elapsed counts as 0 before the stamp";
  EXPECT_EQ(timer->isDailyLockTimerPref, 0);
  // The first 3600 s only bring the clock back to the stamp; the rest is the 24-hour wait less one
  // second.
  Wait(3600 + 24 * 3600 - 1);
  EXPECT_EQ(timer->isDailyLockTimerPref, 0);
  Wait(1);
  EXPECT_EQ(timer->isDailyLockTimerPref, 1) << "the reward comes the wait after the stamp";
}

TEST_F(DailyCalendar, NothingUnlocksAfterDayNine) {
  Prefs::SetInt("dayNoPref", 9);
  Prefs::SetInt("cashPref", 10);
  // More than four waits have passed, so only the day count can keep the reward locked.
  SetStamp(Now() - 100 * kHour);
  Boot(0);
  Open();
  EXPECT_FALSE(timer->TryUnlockRewardIfReady());
  EXPECT_EQ(Prefs::GetInt("isDailyLockTimerPref"), 0);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Claim"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Countdown"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "/Close"));
  for (int day = 1; day <= 9; ++day) EXPECT_TRUE(Shown(TilePath(day) + "/Claimed")) << day;
  // Drops what the boot has logged, so the warning checked below comes from the two grants that
  // follow.
  world->ClearLogs();
  Tile(9)->GrantReward(true);
  shop->GrantDailyReward();
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 9);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 10);
  EXPECT_FALSE(world->LogTexts(LogType::Warning).empty()) << "the stray grant is logged";
}

TEST_F(DailyCalendar, AStrayGrantNeitherPaysTwiceNorSkipsADay) {
  Boot(0);
  Open();
  ASSERT_EQ(timer->isDailyLockTimerPref, 1);
  // With no day claimed, day 1 is the one day that may pay, although a reward is waiting.
  Tile(3)->GrantReward(true);  // a later day
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 0);
  Tile(1)->GrantReward(true);
  Tile(1)->GrantReward(true);  // a second call on the claimed day
  Tile(2)->GrantReward(true);  // the next day while its wait runs
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 1);
  // The amount of day 1, once: neither the repeated call nor day 2 added to it.
  EXPECT_EQ(Prefs::GetInt("cashPref"), 100);
  Tile(1)->GrantReward(false);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 1);
}

TEST_F(DailyCalendar, TheNextDayVideoPaysTomorrowNowAndLeavesTheStamp) {
  Prefs::SetInt("dayNoPref", 1);
  // Two hours into the wait, so day 2 is not available by itself and can only come through the
  // video.
  const std::uint64_t stamp = Now() - 2 * kHour;
  SetStamp(stamp);
  Boot(0);
  Open();
  EXPECT_TRUE(Shown(TilePath(2) + "/WatchAd")) << "the claimed day offers the next by video";
  ASSERT_TRUE(world->Click(TilePath(2) + "/WatchAd"));
  world->Seconds(0.5f);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 2);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 150);
  EXPECT_EQ(Stamp(), stamp);
}

TEST_F(DailyCalendar, AnUnreadableStampCountsAsMissing) {
  Prefs::SetInt("dayNoPref", 1);
  // A written date instead of a tick count, so the parser refuses it. The calendar then starts a
  // full wait from now and does not hand out day 2.
  Prefs::SetString("LastTimeClicked", "27/12/2026 08:00");
  Boot(0);
  // Cleared after the boot, so the warning has to come from opening the calendar.
  world->ClearLogs();
  Open();
  EXPECT_EQ(Stamp(), Now()) << "written again with now";
  EXPECT_EQ(timer->isDailyLockTimerPref, 0);
  EXPECT_EQ(Countdown(), "24h 00m 00s");
  bool logged = false;
  for (const std::string& line : world->LogTexts(LogType::Warning))
    logged = logged || line.find("LastTimeClicked") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(DailyCalendar, TheKeyRRestartsTheWaitOnlyInAnUnlockedSession) {
  Prefs::SetInt("dayNoPref", 1);
  const std::uint64_t stamp = Now() - 10 * kHour;
  SetStamp(stamp);
  Boot(0);
  Open();
  world->input().KeyDown(KeyCode::R);
  world->Frames(1);
  // Released and given a frame, so that the KeyDown further down is a new press and not the same
  // one still held.
  world->input().KeyUp(KeyCode::R);
  world->Frames(1);
  EXPECT_EQ(Stamp(), stamp) << "a player's keyboard does nothing";
  // Unlocks the session; the same key then moves the stamp to now.
  world->FindObject("HUD")->AddComponent<DebugModeProtection>()->PasswordProtectionClosed(true);
  world->input().KeyDown(KeyCode::R);
  world->Frames(1);
  EXPECT_EQ(Stamp(), Now());
  world->input().KeyUp(KeyCode::R);
}

TEST_F(DailyCalendar, AccelerationTakesTenPercentOfWhatRemains) {
  Prefs::SetInt("dayNoPref", 1);
  const std::uint64_t stamp = Now() - 4 * kHour;  // 20 hours remain
  SetStamp(stamp);
  Boot(0, true);
  Open();
  const std::string button = std::string(kPanel) + "/Accelerate";
  ASSERT_TRUE(Shown(button));
  EXPECT_EQ(world->Find<Text>(button + "/Percent")->text, "-10%");
  ASSERT_TRUE(world->Click(button));
  world->Seconds(0.5f);
  // Acceleration moves the stamp back in time, so the old stamp less the new one is the time taken
  // off. The first video takes 10% of 20 hours = 2.0, the second 10% of the remaining 18 = 1.8.
  const double first = static_cast<double>(stamp - Stamp()) / kHour;
  EXPECT_NEAR(first, 2.0, 1e-3);
  EXPECT_EQ(Played("dailyreward_accelerate"), 1);
  ASSERT_TRUE(world->Click(button));
  world->Seconds(0.5f);
  const double second = static_cast<double>(stamp - Stamp()) / kHour - first;
  EXPECT_NEAR(second, 1.8, 1e-3);
  // A video not watched to its end takes nothing off.
  world->sdk().rewardEarned = false;
  const std::uint64_t before = Stamp();
  ASSERT_TRUE(world->Click(button));
  world->Seconds(0.5f);
  EXPECT_EQ(Stamp(), before);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 1);
}

TEST_F(DailyCalendar, WithoutTheFeatureSetThereIsNoAccelerationAndNoClaimWindow) {
  Prefs::SetInt("dayNoPref", 1);
  SetStamp(Now() - 24 * kHour);
  Boot(0);
  Open();
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Accelerate"));
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Claim"));
  world->Frames(1);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/daily_reward_claim_window"));
  EXPECT_EQ(Prefs::GetInt("cashPref"), 150) << "paid at once";
}

TEST_F(DailyCalendar, ASkinDayUnlocksAnEpicSkinAndShowsIt) {
  Prefs::SetInt("dayNoPref", 4);
  Prefs::SetInt("cashPref", 0);
  SetStamp(Now() - 24 * kHour);
  Boot(0, true);
  Open();
  DailyReward* day5 = Tile(5);
  ASSERT_TRUE(day5->isSpecial);
  ASSERT_TRUE(day5->sI);
  // Read before the claim, to compare the saved and the worn skin with the one the tile offered.
  const int skin = day5->sI->sI;
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Claim"));
  world->Frames(1);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/daily_reward_claim_window")) << "a skin day pays at once";
  EXPECT_TRUE(Shown(std::string(kPanel) + "/SkinUnlockPanel"));
  // The default of -1 tells a pref that was never written from skin 0.
  EXPECT_EQ(Prefs::GetInt("Day5savedDailyShopPref", -1), skin);
  EXPECT_EQ(Prefs::GetInt("dayNoPref"), 5);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 0);
  EXPECT_TRUE(shop->isEpicSkins);
  EXPECT_EQ(shop->SKinSelectedNo, skin) << "the new skin is worn at once";
  EXPECT_EQ(Played("dailyskin"), 1);
}

TEST_F(DailyCalendar, AStoredDayCountOutsideTheCalendarIsFittedToIt) {
  struct Case {
    int stored, fitted;
  };
  // Both ends of 0 to 9, values just and far outside, and the largest int, to which no 1 can be
  // added without overflow.
  for (Case c : {Case{-4, 0}, Case{0, 0}, Case{9, 9}, Case{10, 9}, Case{2147483647, 9}}) {
    SCOPED_TRACE(c.stored);
    world.reset();
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
    Prefs::SetInt("dayNoPref", c.stored);
    Boot(0);
    EXPECT_EQ(shop->dayNoPref, c.fitted);
  }
}

}  // namespace
