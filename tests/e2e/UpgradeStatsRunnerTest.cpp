// The upgrade-stats menu through the runner, as a player with the remote
// switch "upgrade_stats_eb" on meets it: a Fuel level is bought with cash on
// the menu, then the panel's Start button starts the run with the new fuel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::LineIndex;

}  // namespace

TEST(UpgradeStatsRunnerTest, AFuelLevelBoughtOnTheMenuIsPaidSavedAndTheRunStarts) {
  test_support::TempFolder dir;
  {
    // A player in the second level of the progression with cash to spend.
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("cashPref", 5000);
    prefs->SetInt("upgradeStatsLevelNoPref", 2);
  }
  const std::string remote = dir.Write("remote.json", R"({"upgrade_stats_eb": true})");
  const std::string script = dir.Write("menu.txt",
                                       "0.0 interstitial none\n"
                                       "2.0 click /HUD/Canvas/Menu/UpgradeStatsPanel/Cards/FuelCard/Upgrade\n"
                                       "5.0 click /HUD/Canvas/Menu/UpgradeStatsPanel/StartButton\n");
  const auto r = test_support::RunnerProcess::Run("--seconds 7 --trace --remote " + remote + " --input " + script +
                                                  " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;
  const int level = LineIndex(r.lines, "scene-load index=1 name=Level");
  const int paid = LineIndex(r.lines, "pref cashPref=4900");
  const int saved = LineIndex(r.lines, "pref upgradeStatFuelLevel=1");
  const int started = LineIndex(r.lines, "\"mission_started\"");
  ASSERT_GE(level, 0);
  EXPECT_GT(paid, level) << "the first Fuel level costs 100";
  EXPECT_GT(saved, paid) << "the level is saved after the cash is taken";
  EXPECT_GT(started, saved) << "the panel's Start button starts the run";
}
