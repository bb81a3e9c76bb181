// The daily calendar through the runner, on the runner's clock: at the first
// menu entry at level 4 (counter 3) it opens by itself with day 1 available,
// a claim pays day 1, and a day later day 2 can be claimed; with the feature
// set on, the claim window doubles a money day by a watched video and a video
// shortens the wait. The shipped example script claims two days from the
// menu's DAILY button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::HasLine;
using test_support::LineIndex;
using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

// Has to be called before the runner starts, since the runner reads its preferences from the same
// folder, passed as --data-dir. The handle is local, so it is gone by the time the child process
// runs. The value is the stored counter, one less than the level the player sees.
void SeedDailyLevel(const TempFolder& dir, int levelNo) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", levelNo);
}

// Keeps trace order and repeated values, so comparing the result with a whole vector checks which
// values were written, in what order and how many times. The "=" in the searched prefix stops a
// longer key that merely begins with this one from matching. The result is empty when the key was
// not written.
std::vector<std::string> DailyPrefLines(const std::vector<std::string>& lines, const std::string& key) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind("pref " + key + "=", 0) == 0) out.push_back(l);
  return out;
}

TEST(DailyRewardRunnerTest, TheCalendarOpensByItselfPaysDayOneAndADayLaterDayTwo) {
  TempFolder dir;
  SeedDailyLevel(dir, 3);
  // The clock steps straddle one day of 86400 seconds. At 5.0 even the time since the start gives
  // only 5 + 86390 = 86395, so that claim must miss; by 7.0 the two jumps alone make 86390 + 10 =
  // 86400. Changing a click time or a jump can move a claim across that limit.
  const std::string script = dir.Write("daily.txt",
                                       "0.0 interstitial none\n"
                                       "2.0 click /HUD/Canvas/DailyRewardPanel/Claim\n"
                                       "3.0 click /HUD/Canvas/DailyRewardPanel/Claim\n"
                                       "4.0 clock +86390\n"
                                       "5.0 click /HUD/Canvas/DailyRewardPanel/Claim\n"
                                       "6.0 clock +10\n"
                                       "7.0 click /HUD/Canvas/DailyRewardPanel/Claim\n"
                                       "8.0 click /HUD/Canvas/DailyRewardPanel/Close\n");
  const auto r = RunnerProcess::Run("--seconds 9 --trace --clock 2026-12-27T10:00:00 --input " + script +
                                    " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("line 2: no button"), std::string::npos) << "the calendar opened by itself\n" << r.err;
  EXPECT_NE(r.err.find("line 3: no button"), std::string::npos) << "after the claim only the close button is there";
  EXPECT_NE(r.err.find("line 5: no button"), std::string::npos)
      << "seconds short of a day (the clock runs with the game), day 2 still waits";
  EXPECT_EQ(r.err.find("line 7: no button"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 8: no button"), std::string::npos) << r.err;
  // Equality with the full list also shows that the two refused claims, at 3.0 and 5.0, wrote no
  // further day.
  EXPECT_EQ(DailyPrefLines(r.lines, "dayNoPref"), (std::vector<std::string>{"pref dayNoPref=1", "pref dayNoPref=2"}));
  const int day1 = LineIndex(r.lines, "pref dayNoPref=1");
  const int cash1 = LineIndex(r.lines, "pref cashPref=100");
  // Without this guard a missing cash line, reported as a negative index, could satisfy the order
  // check that follows.
  ASSERT_GE(cash1, 0);
  EXPECT_LT(cash1, day1) << "the cash is stored with the claim";
  // The preference holds the balance, not the payment: 100 from day 1 plus 150 makes 250.
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=250")) << "day 2 is worth 150";
}

TEST(DailyRewardRunnerTest, TheClaimWindowDoublesAMoneyDayAndAVideoShortensTheWait) {
  TempFolder dir;
  SeedDailyLevel(dir, 3);
  const std::string remote = dir.Write("remote.json", R"({"3_reward_timer_rv": true})");
  // The first Claim click opens the claim window, and Multiply in it takes the video; the second
  // "video watched" is set ahead of Accelerate. A tenth of 86400 seconds is 8640, which leaves
  // 77760, exactly the clock jump. Without the shortened wait the claim at 8.0 would come
  // thousands of seconds too early.
  const std::string script = dir.Write("daily.txt",
                                       "0.0 interstitial none\n"
                                       "0.0 video ready\n"
                                       "0.0 video watched\n"
                                       "2.0 click /HUD/Canvas/DailyRewardPanel/Claim\n"
                                       "4.0 click /HUD/Canvas/DailyRewardPanel/daily_reward_claim_window/Multiply\n"
                                       "5.0 video watched\n"
                                       "5.5 click /HUD/Canvas/DailyRewardPanel/Accelerate\n"
                                       "7.0 clock +77760\n"
                                       "8.0 click /HUD/Canvas/DailyRewardPanel/Claim\n"
                                       "10.0 click /HUD/Canvas/DailyRewardPanel/daily_reward_claim_window/Claim\n");
  const auto r = RunnerProcess::Run("--seconds 11 --trace --clock 2026-12-27T10:00:00 --remote " + remote +
                                    " --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Each click in the script has to find its button, so this also proves that day 2 was claimable
  // at 8.0 and that the window opened both times.
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=200")) << "day 1 (100) doubled";
  // The acceleration took a tenth off the wait, so 21.6 hours later day 2 is
  // there; it is claimed through the window without the video.
  EXPECT_EQ(DailyPrefLines(r.lines, "dayNoPref"), (std::vector<std::string>{"pref dayNoPref=1", "pref dayNoPref=2"}));
  // The doubled 200 plus a plain 150; had day 2 been doubled as well, the balance would read 500.
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=350"));
  EXPECT_GE(DailyPrefLines(r.lines, "LastTimeClicked").size(), 3u)
      << "written when day 1 came, by the video, when day 2 came";
}

// Nothing is seeded here: the run starts on an empty folder, so the calendar is reached through
// the menu and not by the level counter.
TEST(DailyRewardRunnerTest, TheExampleScriptClaimsTwoDaysFromTheMenu) {
  TempFolder dir;
  const auto r = RunnerProcess::Run("--seconds 10 --trace --clock 2026-12-27T10:00:00 --input " +
                                    std::string(BOMBRUN_SOURCE_DIR) + "/data/daily.input.txt --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  EXPECT_EQ(DailyPrefLines(r.lines, "dayNoPref"), (std::vector<std::string>{"pref dayNoPref=1", "pref dayNoPref=2"}));
  // Both days are paid plainly, 100 + 150.
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=250"));
  bool started = false;
  for (const std::string& line : r.lines) started = started || line.find("\"mission_started\"") != std::string::npos;
  EXPECT_TRUE(started) << "the menu's start button starts the run after the calendar";
}

}  // namespace

TEST(DailyRewardRunnerTest, TheNoVideoScriptShowsTheNoticeAndPaysOnlyOnceAVideoIsWatched) {
  TempFolder dir;
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/data/";
  const auto r = RunnerProcess::Run("--seconds 10 --trace --clock 2026-12-27T10:00:00 --remote " + data +
                                    "daily.remote.json --input " + data + "novideo.input.txt --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  // The first x2 finds no video (the notice shows, a window test looks at
  // it): no video is shown and nothing is paid; the second plays it.
  int shows = 0, firstCash = -1;
  // One pass gathers both facts. The searched text ends at the closing bracket of the call, before
  // its result, so a show that failed would be counted too. firstCash keeps the index of the
  // earliest cash line and stays -1 when nothing was paid.
  for (int i = 0; i < static_cast<int>(r.lines.size()); ++i) {
    const std::string& l = r.lines[static_cast<std::size_t>(i)];
    shows += l.find("getRewardedAds.show(\"DailyReward_ClaimX2\")") != std::string::npos ? 1 : 0;
    if (firstCash < 0 && l.rfind("pref cashPref=", 0) == 0) firstCash = i;
  }
  EXPECT_EQ(shows, 1);
  ASSERT_GE(firstCash, 0);
  // The order matters: a plain 100 paid at the first attempt and another 100 later would also end
  // at 200, and only the first cash line tells the two apart.
  EXPECT_EQ(r.lines[static_cast<std::size_t>(firstCash)], "pref cashPref=200")
      << "the first payment is the doubled one";
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=200")) << "day 1 (100) doubled";
  EXPECT_EQ(DailyPrefLines(r.lines, "dayNoPref"), (std::vector<std::string>{"pref dayNoPref=1"}));
}
