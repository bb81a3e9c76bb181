// A revive through the runner, as a player meets it: the armed drone of the
// seventh level's second row shoots the plane down; the player watches the
// revive video, the countdown gives the run back, and the revived run goes
// on to the win instead of being shot down again where it fell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

int CountLines(const RunnerProcess::Result& r, const std::string& text) {
  int n = 0;
  for (const auto& l : r.lines) n += l.find(text) != std::string::npos;
  return n;
}

}  // namespace

TEST(ReviveRunnerTest, ThePlaneShotDownAndRevivedByAVideoIsNotShotDownAgainAndTheRunIsWon) {
  TempFolder dir("bombrun-revive-video");
  {
    // The seventh level: its second row holds an armed drone on the left.
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("levelNoPref", 6);
    prefs->SetInt("levelprogressNo", 1);
    prefs->SetInt("rocketLevelNoPref", 5);
  }
  // The player base, which unlocks on this level's menu, was unlocked before.
  std::filesystem::create_directories(dir / "persistent");
  std::ofstream(dir / "persistent/PlayerData.json") << R"({"baseUnlocked": true})";
  // Onto the left gates at once, into the drone's fire; the revive button is
  // pressed whenever the plane-fail panel is up.
  std::string script =
      "0.0 video ready\n0.0 video watched\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
      "2.0 down 540 960\n2.1 move 490 960\n2.2 move 440 960\n2.3 move 390 960\n2.4 move 340 960\n2.5 up 340 960\n";
  for (int tenth = 30; tenth < 400; tenth += 5)
    script +=
        std::to_string(tenth / 10) + "." + std::to_string(tenth % 10) + " click /HUD/Canvas/PlaneFailPanel/Revive\n";
  script += "55.0 click /HUD/Canvas/WinPanel/Next\n";
  const auto r = RunnerProcess::Run("--seconds 58 --trace --data-dir " + dir.path() + " --input " +
                                    dir.Write("revive.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(CountLines(r, R"(\"failLocation\":\"PlaneDestroyed\")"), 1) << "shot down once";
  EXPECT_EQ(CountLines(r, R"("rvClicked", "{\"location\":\"PlaneRevive\")"), 1) << "one video";
  EXPECT_EQ(CountLines(r, R"("rvWatched", "{\"location\":\"PlaneRevive\")"), 1);
  EXPECT_EQ(CountLines(r, R"("levelEndScreenAction", "{\"missionID\":7,\"action\":\"revive\"})"), 1);
  EXPECT_TRUE(test_support::HasLine(r.lines, R"("mission_complete", "{\"missionID\":7,)")) << "the revived run is won";
  EXPECT_TRUE(test_support::HasLine(r.lines, "pref levelNoPref=7"));
}
