// The fire-mode bar through the runner: with fire mode on, the example
// flight's gate choices move the bar's percent in flight, and the bomb phase
// starts it again from 0; with fire mode off the bar never shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

// Both tests fly the same input script for 30 seconds with a remote file that Fly writes, and
// judge the run by its trace alone. BarLines keeps the fire-mode lines in printed order, so the
// first test can walk them once with a single index, through the Flight entries and then the rest.
// The second test skips the parsing and searches the whole output, so a fire-mode line of any
// shape fails it.
struct BarLine {
  float percent = 0;
  std::string stage, phase;
};

std::vector<BarLine> BarLines(const std::vector<std::string>& lines) {
  std::vector<BarLine> out;
  for (const std::string& l : lines) {
    if (l.rfind("fire-mode percent=", 0) != 0) continue;
    BarLine b;
    b.percent = std::strtof(l.c_str() + l.find('=') + 1, nullptr);
    // Needs stage before phase, and phase last on the line. With "stage=" at 20 and " phase=" at
    // 29, the value is 29 - 20 - 6 = 3 characters long.
    b.stage = l.substr(l.find("stage=") + 6, l.find(" phase=") - l.find("stage=") - 6);
    b.phase = l.substr(l.find("phase=") + 6);
    out.push_back(b);
  }
  return out;
}

RunnerProcess::Result Fly(const TempFolder& run, bool fireMode) {
  run.Write("remote.json", fireMode ? R"({"6_firemode": "1"})" : R"({"6_firemode": "0"})");
  return RunnerProcess::Run("--seconds 30 --trace --input " + std::string(BOMBRUN_SOURCE_DIR) +
                            "/data/flight.input.txt --remote " + (run / "remote.json") + " --data-dir " +
                            (run / "data"));
}

}  // namespace

TEST(FireModeRunnerTest, TheTraceShowsThePercentMovingWithTheGatesOfEachPhase) {
  TempFolder run("bombrun-firemode-on");
  const RunnerProcess::Result r = Fly(run, true);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<BarLine> bar = BarLines(r.lines);
  ASSERT_GE(bar.size(), 4u) << r.out;
  EXPECT_EQ(bar.front().percent, 0) << "the bar slides in at the run start from 0";
  EXPECT_EQ(bar.front().phase, "Flight");

  float flightHigh = 0;
  std::size_t i = 0;
  for (; i < bar.size() && bar[i].phase == "Flight"; ++i) {
    EXPECT_GE(bar[i].percent, flightHigh) << "the example takes only good gates in flight";
    flightHigh = bar[i].percent;
  }
  EXPECT_GT(flightHigh, 0) << "gate choices moved the percent in flight";
  ASSERT_LT(i, bar.size()) << "the drop brings the bomb phase";
  bool restarted = false, movedAgain = false;
  for (; i < bar.size(); ++i) {
    EXPECT_EQ(bar[i].phase, "BombDrop");
    // A percent above 0 counts as movement only after a 0 was seen in this phase, so a value
    // carried over from the flight cannot pass.
    if (bar[i].percent == 0) restarted = true;
    if (restarted && bar[i].percent > 0) movedAgain = true;
  }
  EXPECT_TRUE(restarted) << "the bomb phase starts from its own score";
  EXPECT_TRUE(movedAgain) << "the drop rows' gates move it again";
}

TEST(FireModeRunnerTest, WithFireModeOffTheBarNeverShows) {
  TempFolder run("bombrun-firemode-off");
  const RunnerProcess::Result r = Fly(run, false);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Proves the level was reached, so the missing bar lines below are not just a run that ended
  // early.
  EXPECT_NE(r.out.find("scene-load index=1 name=Level"), std::string::npos);
  EXPECT_EQ(r.out.find("fire-mode"), std::string::npos) << r.out;
}
