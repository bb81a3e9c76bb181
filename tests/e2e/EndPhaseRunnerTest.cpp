// The end phase's saved row through the runner: with persistent levels on, a
// won level saves where its row stopped when the player leaves the win panel,
// and the next level's end zone starts from there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {
using test_support::HasLine;
using test_support::LineIndex;
}  // namespace

TEST(EndPhaseRunnerTest, AWonRowIsSavedOnLeavingTheWinPanelAndTheNextLevelResumesThere) {
  test_support::TempFolder dir("bombrun-endphase");
  std::ifstream flight(std::string(BOMBRUN_SOURCE_DIR) + "/data/flight.input.txt");
  std::stringstream script;
  script << flight.rdbuf() << "55.0 click /HUD/Canvas/WinPanel/Next\n";
  const std::string input = dir.Write("input.txt", script.str());
  const std::string remote = dir.Write("remote.json", R"({"persistent_level_end_eb": "true"})");
  const auto run = test_support::RunnerProcess::Run("--seconds 70 --trace --remote " + remote + " --input " + input +
                                                    " --data-dir " + (dir / "data"));
  const auto& lines = run.lines;
  ASSERT_NE(run.err.find("Win!"), std::string::npos) << "the level is won";
  const int saved = LineIndex(lines, "pref LastLevelIndex=");
  ASSERT_GE(saved, 0) << "the row is saved when the win panel is left";
  const std::string line = lines[static_cast<std::size_t>(saved)];
  const std::string index = line.substr(line.find('=') + 1);
  EXPECT_NE(index, "0") << "the missiles got past the first target";
  EXPECT_TRUE(HasLine(lines, "pref LastBuildingHealth=")) << "with the health it stopped at";
  // The next level's end zone reads the saved index when its scene loads.
  int reload = -1;
  for (std::size_t i = static_cast<std::size_t>(saved); i < lines.size(); ++i)
    if (lines[i].find("scene-load index=1 name=Level") != std::string::npos) reload = static_cast<int>(i);
  ASSERT_GT(reload, saved) << "the next level loads";
  bool resumed = false;
  for (std::size_t i = static_cast<std::size_t>(reload); i < lines.size(); ++i)
    resumed = resumed || lines[i] == "pref LastBuildingStart=" + index;
  EXPECT_TRUE(resumed) << "the next run starts its row at target " << index;
}
