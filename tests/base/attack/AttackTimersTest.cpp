// The attack timers on a fake wall clock, in small scenes of their own: the
// base-attack role on a level screen (periods passed while away, the live
// expiry raising the danger flag, the clock set back, an unreadable stamp)
// and the attack-level role (two free entries, then the cooldown and the
// video, and the countdown).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/MetaDataSaver.h"
#include "base/attack/TimeCalculater.h"
#include "base/metamanager.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

using eng::Prefs;

namespace {

// A tick is 100 nanoseconds.
constexpr std::uint64_t kTicksPerSecond = 10000000ull;

eng::EngineConfig AttackTimersFolder(const test_support::TempFolder& dir) {
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  return cfg;
}

// The tests write prefs and stamps first, then load a small screen, then let frames or clock steps
// pass and read back the prefs, the saver and the timer. As the world's config takes its path from
// the folder, `dir` has to stay declared before `world`.
struct AttackTimers : ::testing::Test {
  test_support::TempFolder dir{"attack-timers"};
  eng::testing::World world{AttackTimersFolder(dir)};

  // A fixed starting time makes the stamps and countdown texts the same on every run.
  void SetUp() override { world.clock().SetLocal(2026, 12, 27, 10, 0, 0); }
  std::uint64_t Now() { return world.clock().LocalTicks(); }
  // Writes the stamp under the role's own key, as a decimal tick count. 35 seconds puts it
  // 350,000,000 ticks before now; a negative value puts it ahead of now. The unsigned clock value
  // is made signed first so that both directions work.
  void StampSecondsAgo(const std::string& role, double seconds) {
    const auto delta = static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    Prefs::SetString(role + "LastTimeClicked", std::to_string(static_cast<std::int64_t>(Now()) - delta));
  }
  // Builds a screen of a saver, a metamanager and one timer, tied together by their ids. The role
  // lands in the timer's Methods field and also names its stamp key, so pass the same string to
  // StampSecondsAgo. Call it after the prefs are set, because the timer works out the time away
  // when it starts. It can be called again for another visit to the screen.
  TimeCalculater* LoadLevelScreen(const std::string& role, int canEnable) {
    world.Load(R"({"objects": [
      {"id": "saver", "name": "Saver", "components": [{"type": "MetaDataSaver"}]},
      {"id": "meta", "name": "Meta", "components": [{"type": "metamanager",
        "fields": {"metaData": {"asset": "assets/base/MetaConfig"}, "revengeData": {"ref": "saver#MetaDataSaver"}}}]},
      {"id": "timer", "name": "Timer", "components": [{"type": "TimeCalculater", "fields": {
        "Methods": ")" +
               role + R"(", "isNormalLevels": true, "canEnabletimer": )" + std::to_string(canEnable) + R"(,
        "metaData": {"asset": "assets/base/MetaConfig"}, "metaM": {"ref": "meta#metamanager"},
        "metaSaver": {"ref": "saver#MetaDataSaver"}, "Time": {"ref": "time#Text"}}}],
       "children": [{"id": "time", "name": "Time", "components": [{"type": "Text"}]}]}
    ]})");
    return world.Find<TimeCalculater>("/Timer");
  }
  // The state in which the base-attack timer runs: level pref 9, three parts built, none attacked.
  // Tests change single values after this call.
  void BuiltUndamagedBase() {
    Prefs::SetInt("levelNoPref", 9);
    Prefs::SetInt("PlayerBasePartNoPref", 3);
    Prefs::SetInt("attackedBaseNoPref", 0);
  }
};

// Of the 3.5 periods, 3 are whole: the start stores 2 pending attacks and the expiry in the first
// frame makes them 3.
TEST_F(AttackTimers, PeriodsPassedAwayBecomePendingAttacksAndTheFirstFrameRaisesTheDanger) {
  BuiltUndamagedBase();
  StampSecondsAgo("BaseAttack", 35);  // 3.5 periods of 10 s
  TimeCalculater* timer = LoadLevelScreen("BaseAttack", 1);
  ASSERT_TRUE(timer);
  world.Frames(1);
  // Start: 3 periods, less the one the timer fires itself.
  // First frame: the live expiry adds it, raises the danger, resets the stamp.
  EXPECT_EQ(Prefs::GetInt("BaseAttackLeftNoPref", -1), 3);
  EXPECT_EQ(Prefs::GetInt("isBaseDangerpref", -1), 1);
  // Now() is read after the frame, so this holds just as long as the clock has not moved since the
  // stamp was written.
  EXPECT_EQ(Prefs::GetString("BaseAttackLastTimeClicked"), std::to_string(Now()));
  // The loaded metamanager must carry the danger in its own field too, not just in the pref.
  EXPECT_EQ(world.Find<metamanager>("/Meta")->isBaseDangerpref, 1);
}

TEST_F(AttackTimers, TwentyPeriodsAwayAreCappedAtFivePending) {
  // A damaged base: the live expiry adds nothing, so only the start counts.
  BuiltUndamagedBase();
  Prefs::SetInt("attackedBaseNoPref", 1);
  Prefs::SetInt("BaseAttackLeftNoPref", 4);
  // 200 seconds are 20 periods, which on top of the 4 already stored go far past the cap of 5.
  StampSecondsAgo("BaseAttack", 200);
  TimeCalculater* timer = LoadLevelScreen("BaseAttack", 1);
  ASSERT_TRUE(timer);
  world.Frames(1);
  EXPECT_EQ(timer->BaseAttackLeftNoPref, 5);
  EXPECT_EQ(Prefs::GetInt("BaseAttackLeftNoPref", -1), 5);
}

TEST_F(AttackTimers, AClockSetBackCountsAsNoTimePassed) {
  BuiltUndamagedBase();
  // Starting from 1 tells an untouched count from one reset to 0.
  Prefs::SetInt("BaseAttackLeftNoPref", 1);
  StampSecondsAgo("BaseAttack", -3600);  // the stamp lies an hour ahead
  // Kept as text, to show after two seconds that the stamp ahead of the clock was left exactly as
  // it was.
  const std::string stamp = Prefs::GetString("BaseAttackLastTimeClicked");
  TimeCalculater* timer = LoadLevelScreen("BaseAttack", 1);
  ASSERT_TRUE(timer);
  world.Seconds(2);
  EXPECT_EQ(Prefs::GetInt("BaseAttackLeftNoPref", -1), 1) << "no attack";
  EXPECT_EQ(Prefs::GetInt("isBaseDangerpref", 0), 0);
  EXPECT_EQ(Prefs::GetString("BaseAttackLastTimeClicked"), stamp);
  EXPECT_GT(timer->SecondsLeft(), 0);
}

TEST_F(AttackTimers, AnUnreadableStampIsWrittenAnewWithNow) {
  BuiltUndamagedBase();
  // The text begins like a number, so a reader that accepts a leading -12 and drops the rest would
  // not meet this test.
  Prefs::SetString("BaseAttackLastTimeClicked", "-12abc");
  TimeCalculater* timer = LoadLevelScreen("BaseAttack", 1);
  ASSERT_TRUE(timer);
  world.Frames(1);
  EXPECT_EQ(Prefs::GetString("BaseAttackLastTimeClicked"), std::to_string(Now()));
  // The default of -1 means the count must really be stored as 0, not merely be absent.
  EXPECT_EQ(Prefs::GetInt("BaseAttackLeftNoPref", -1), 0);
}

TEST_F(AttackTimers, WithoutABuiltBaseTheTimerDoesNotRun) {
  Prefs::SetInt("levelNoPref", 9);
  Prefs::SetInt("PlayerBasePartNoPref", 0);
  LoadLevelScreen("BaseAttack", 1);
  // Three seconds are shorter than the 10-second period, so a missing danger alone would prove
  // little; the absent keys below show that the timer did not start at all.
  world.Seconds(3);
  EXPECT_EQ(Prefs::GetInt("isBaseDangerpref", 0), 0);
  EXPECT_FALSE(Prefs::HasKey("BaseAttackLeftNoPref"));
  EXPECT_FALSE(Prefs::HasKey("BaseAttackLastTimeClicked")) << "the period starts once a building stands";
}

// The screen is loaded anew for each entry, so the count of used entries has to survive the scene
// change: 1 after the first, 2 after the second, and the cooldown flag turns to 1 at the second.
TEST_F(AttackTimers, TwoFreeEntriesThenTheCooldownAsksForTheVideo) {
  Prefs::SetInt("levelNoPref", 9);
  // Free, free: the second starts the cooldown.
  for (int entry = 1; entry <= 2; ++entry) {
    TimeCalculater* timer = LoadLevelScreen("AttackLevel", 0);
    ASSERT_TRUE(timer);
    world.Frames(1);
    EXPECT_FALSE(timer->isRv) << "entry " << entry << " is free";
    timer->LoadAttackLevel();
    EXPECT_EQ(timer->EventsAttackLevel, "free");
    // Read before the next frame, while this screen and its saver are still loaded; the attack
    // level replaces them in that frame.
    EXPECT_EQ(world.Find<MetaDataSaver>("/Saver")->metaData.freeAttackNo, entry);
    EXPECT_EQ(world.Find<MetaDataSaver>("/Saver")->metaData.AttackEntername, "mainscreen");
    EXPECT_EQ(Prefs::GetInt("isAttackLevelPref", 0), entry == 2 ? 1 : 0);
    world.Frames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), 4) << "the attack level loads";
  }
  // The third entry, during the cooldown: the video "RVAttackLevel".
  TimeCalculater* timer = LoadLevelScreen("AttackLevel", 0);
  ASSERT_TRUE(timer);
  world.Frames(1);
  EXPECT_TRUE(timer->isRv);
  // The screen was loaded with 0 here, so the timer switched itself on because of the cooldown.
  EXPECT_EQ(timer->canEnabletimer, 1);
  timer->LoadAttackLevel();
  EXPECT_EQ(timer->EventsAttackLevel, "RV");
  world.Frames(1);
  EXPECT_NE(eng::SceneManager::GetActiveScene().buildIndex(), 4) << "no ad service in this scene: nothing loads";
  // A video entry that did not go through must leave the count of free entries as it was.
  EXPECT_EQ(world.Find<MetaDataSaver>("/Saver")->metaData.freeAttackNo, 2);
}

TEST_F(AttackTimers, TheCooldownCountsDownAndItsEndGivesTheFreeEntriesBack) {
  Prefs::SetInt("levelNoPref", 9);
  Prefs::SetInt("isAttackLevelPref", 1);
  // A stamp of this very moment leaves the full 30 seconds on the countdown.
  StampSecondsAgo("AttackLevel", 0);
  TimeCalculater* timer = LoadLevelScreen("AttackLevel", 0);
  ASSERT_TRUE(timer);
  world.Frames(1);
  EXPECT_EQ(timer->Time->text, "0h 00m 30s");
  // After 10.5 seconds 19.5 remain, and the text drops the fraction to show 19. The frame that
  // follows is needed for the timer to see the moved clock.
  world.clock().Advance(10.5);
  world.Frames(1);
  EXPECT_EQ(timer->Time->text, "0h 00m 19s");
  // Brings the total to 30.5 seconds, just past the end of the cooldown.
  world.clock().Advance(20);
  world.Frames(1);
  EXPECT_FALSE(timer->isRv) << "the cooldown is over";
  EXPECT_EQ(Prefs::GetInt("isAttackLevelPref", -1), 0);
  EXPECT_EQ(world.Find<MetaDataSaver>("/Saver")->metaData.freeAttackNo, 0);
}

TEST_F(AttackTimers, BelowTheUnlockLevelTheAttackButtonIsHidden) {
  // The stored number is one less than the level shown, so 7 would be the first value at which
  // attacks are unlocked.
  Prefs::SetInt("levelNoPref", 6);  // shows level 7; attacks unlock at 8
  LoadLevelScreen("AttackLevel", 0);
  world.Frames(1);
  EXPECT_FALSE(world.FindObject("/Timer")->activeSelf());
}

}  // namespace
