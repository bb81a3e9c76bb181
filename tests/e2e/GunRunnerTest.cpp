// A level flown through the runner on the right-hand gates of the first
// level: the gun wears down the wooden barrier in front of the second row's
// gate before the stack gets there, so the gate applies instead of bouncing
// the stack, and it shoots down the drone of the third row, which pays its
// obstacle cash, before the stack can ram it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// The index of the first line at or after `from` that holds `text`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

}  // namespace

TEST(GunRunnerTest, TheGunBreaksABarrierAndShootsDownADroneAheadOfTheStack) {
  test_support::TempFolder dir;
  // Start, then a swipe of 200 pixels to the right onto the right-hand gates.
  const std::string script =
      dir.Write("right.txt",
                "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
                "1.5 down 540 960\n1.6 move 580 960\n1.7 move 640 960\n1.8 move 700 960\n1.9 move 740 960\n"
                "2.0 up 740 960\n");
  const auto r =
      test_support::RunnerProcess::Run("--seconds 30 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The game's log (standard error) in order.
  std::vector<std::string> log;
  std::size_t at = 0;
  while (at < r.err.size()) {
    const std::size_t end = r.err.find('\n', at);
    log.push_back(r.err.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? r.err.size() : end + 1;
  }
  const int row1 = Find(log, "enableNext Ring");
  const int row2 = Find(log, "enableNext Ring", row1 + 1);
  ASSERT_GE(row2, 0) << r.err;
  // Row 2's right gate (X1.5 POWER) stood behind a barrier of health 100: it
  // applied when the stack flew through, so the barrier was shot down first.
  const int power = Find(log, "AddingLevelsInGame", row1);
  EXPECT_GT(power, row1);
  EXPECT_LT(power, row2) << "the barrier's gate applied when row 2 was passed";
  // The unarmed drone of row 3 pays 5 obstacle cash when shot down: the
  // first cash the player earns in this run.
  const int cash = Find(r.lines, "pref cashPref=");
  ASSERT_GE(cash, 0) << r.out;
  EXPECT_EQ(r.lines[static_cast<std::size_t>(cash)], "pref cashPref=5");
  EXPECT_GE(Find(r.lines, R"(\"miniMissionID\":3)"), 0) << "the stack, never rammed, drops into the end zone";
}

TEST(GunRunnerTest, ShootingDownTheDroneMovesTheFireModePercentage) {
  test_support::TempFolder dir;
  const std::string script =
      dir.Write("right.txt",
                "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
                "1.5 down 540 960\n1.6 move 580 960\n1.7 move 640 960\n1.8 move 700 960\n1.9 move 740 960\n"
                "2.0 up 740 960\n");
  const std::string remote = dir.Write("remote.json", R"({"6_firemode": "true"})");
  const auto r = test_support::RunnerProcess::Run("--seconds 30 --trace --remote " + remote + " --input " + script +
                                                  " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The percentage shown before and after the drone's cash: a drone shot
  // down in flight scores +1 with the shipped weights.
  float before = -1, after = -1;
  const int cash = Find(r.lines, "pref cashPref=5");
  ASSERT_GE(cash, 0) << r.out;
  for (int i = cash - 1; i >= 0 && before < 0; --i)
    if (std::sscanf(r.lines[static_cast<std::size_t>(i)].c_str(), "fire-mode percent=%f", &before) != 1) before = -1;
  for (int i = cash + 1; i < static_cast<int>(r.lines.size()) && after < 0; ++i)
    if (std::sscanf(r.lines[static_cast<std::size_t>(i)].c_str(), "fire-mode percent=%f", &after) != 1) after = -1;
  ASSERT_GE(before, 0) << r.out;
  EXPECT_FLOAT_EQ(after, before + 1) << r.out;
  EXPECT_NE(Find(r.lines, "phase=Flight"), -1);
}
