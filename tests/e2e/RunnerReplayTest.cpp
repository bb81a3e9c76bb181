// A run is a pure function of its data, seed, input script and clock: the
// same run started twice gives the same trace, byte for byte, so a failing
// run can be replayed exactly.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::RunnerProcess;
using test_support::TempFolder;

// One run of three seconds with its own fresh player data, from the same
// script, remote values and seed.
RunnerProcess::Result RunOnce(const std::string& label) {
  TempFolder run(label);
  run.Write("input.txt",
            "# taps on the menu and in the level, a held finger, keys and a click\n"
            "0.2  tap     540 960\n"
            "0.5  down    300 800\n"
            "0.6  move    420 820\n"
            "0.8  up      500 840\n"
            "1.0  keydown Space\n"
            "1.1  keyup   Space\n"
            "1.5  click   /Canvas/Start\n"
            "2.0  tap     100 200\n");
  run.Write("remote.json", R"({"6_firemode": "1", "ex_green_bomb": "1"})");
  return RunnerProcess::Run("--seconds 3 --seed 1234 --trace-native --input " + (run / "input.txt") + " --remote " +
                            (run / "remote.json") + " --data-dir " + (run / "data"));
}

TEST(RunnerReplayTest, TheSameDataSeedAndInputScriptGiveAByteIdenticalTrace) {
  const RunnerProcess::Result first = RunOnce("bombrun-replay-a");
  const RunnerProcess::Result second = RunOnce("bombrun-replay-b");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The trace has something to compare: the boot road and the SDK's traffic.
  EXPECT_NE(first.out.find("scene-load index=1 name=Level"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("native "), std::string::npos) << first.out;
  EXPECT_EQ(first.out, second.out);
}

}  // namespace
