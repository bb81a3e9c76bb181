// The chapters of the upgrade-stats mode through the runner, as a new player
// with "upgrade_stats_eb" on meets them: the first level won with its boss
// beaten moves the chapter on; the stat cards stay hidden until the player
// has started the next chapter's first level once; winning that one with its
// boss beaten moves the chapter on again, and the menu now offers the cards,
// whose upgrade is bought and saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::LineIndex;
using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

constexpr const char* kStatsStart = "/HUD/Canvas/Menu/UpgradeStatsPanel/StartButton";
constexpr const char* kFuelUpgrade = "/HUD/Canvas/Menu/UpgradeStatsPanel/Cards/FuelCard/Upgrade";

std::string At(double t, const std::string& what) {
  char line[160];
  std::snprintf(line, sizeof line, "%.1f %s\n", t, what.c_str());
  return line;
}

// A level from its start at `t`, all on the left gates, then the result
// panels answered until `t` + 70.
std::string LeftRun(double t) {
  std::string s = At(t, std::string("click ") + kStatsStart);
  s += At(t + 2.0, "down 540 960") + At(t + 2.1, "move 500 960") + At(t + 2.2, "move 440 960") +
       At(t + 2.3, "move 380 960") + At(t + 2.4, "move 340 960") + At(t + 2.5, "up 340 960");
  for (double c = t + 30; c < t + 70; c += 1) {
    s += At(c, "click /HUD/Canvas/WinPanel/Next");
    s += At(c, "click /HUD/Canvas/OfferPanel/Body/NoThanks");
    s += At(c, "click /HUD/Canvas/LootCrate/Buttons/Continue");
    s += At(c, "click /HUD/Canvas/ItemUnlockedPanel/Continue");
  }
  return s;
}

}  // namespace

TEST(UpgradeStatsChapterRunnerTest, ABeatenBossMovesTheChapterOnAndTheCardsAppearAfterTheirIntroduction) {
  TempFolder dir("bombrun-upgrade-chapters");
  std::string script = "0.0 video ready\n0.0 interstitial none\n";
  script += LeftRun(1);
  script += At(72, std::string("click ") + kFuelUpgrade);  // not introduced yet: hidden
  script += LeftRun(73);
  script += At(144, std::string("click ") + kFuelUpgrade);
  const auto r = RunnerProcess::Run("--seconds 147 --trace --data-dir " + dir.path() + " --remote " +
                                    dir.Write("remote.json", R"({"upgrade_stats_eb": true})") + " --input " +
                                    dir.Write("chapters.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.lines;
  // The first level: its boss falls and the chapter moves on.
  const int firstBoss = LineIndex(lines, R"("JackPotBossCompleted", "{\"lastMissionID\":1,)");
  const int firstAdvance = LineIndex(lines, "pref upgradeStatsLevelNoPref=1");
  ASSERT_GE(firstBoss, 0) << "the first level's boss falls to the stack";
  EXPECT_GT(firstAdvance, firstBoss);
  const int introduced = LineIndex(lines, "pref upgradeStatsCardsIntroduced=1");
  EXPECT_GT(introduced, firstAdvance);
  // The second level: its boss falls, the chapter moves on, the stats start
  // over, and the menu's Fuel card sells its first level.
  const int secondAdvance = LineIndex(lines, "pref upgradeStatsLevelNoPref=2");
  EXPECT_GT(secondAdvance, introduced);
  const int bought = LineIndex(lines, "pref upgradeStatFuelLevel=1");
  EXPECT_GT(bought, secondAdvance) << r.err;
  // Of the two clicks on the card, only the second found it shown.
  const std::string missed = std::string("no button at '") + kFuelUpgrade + "'";
  const auto first = r.err.find(missed);
  EXPECT_NE(first, std::string::npos) << "hidden before the introduction";
  EXPECT_EQ(r.err.find(missed, first + 1), std::string::npos) << "shown in the next chapter";
}
