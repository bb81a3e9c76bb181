// Whole runs of the game through the headless runner, as a player or tester
// starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::RunnerProcess;
using test_support::TempFolder;

// Keeps the scene-load lines in trace order, so callers can compare the whole route. rfind with
// position 0 matches only at the start of a line, and the trailing space in the prefix rules out
// longer words.
std::vector<std::string> SceneLoads(const RunnerProcess::Result& r) {
  std::vector<std::string> out;
  for (const auto& l : r.lines)
    if (l.rfind("scene-load ", 0) == 0) out.push_back(l);
  return out;
}

// Splits on newlines so that an error message can be compared line by line. A closing newline adds
// no empty entry, while a blank line in the middle stays: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The condition both finds the next newline and stores it in end. The step then moves start just
  // past it, so the newline itself is in no entry.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  // Text after the last newline is still a line. When the text ends in a newline, start equals its
  // size and nothing is added.
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

}  // namespace

TEST(RunnerBootTest, BootGoesToTheMenuAndOnTheRemoteFetchToTheFirstLevel) {
  TempFolder dir("bombrun-e2e-boot");
  RunnerProcess::Result r = RunnerProcess::Run("--seconds 2 --trace --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Comparing the whole list checks the order and also that no further scene loads within the two
  // seconds.
  EXPECT_EQ(SceneLoads(r), (std::vector<std::string>{"scene-load index=0 name=Boot", "scene-load index=5 name=MainMenu",
                                                     "scene-load index=1 name=Level"}));
  bool fetched = false;
  for (const auto& l : r.lines)
    fetched |= l == R"(native message NativeSdk.OnRemoteFetchCompleted {"fetchSucceeded":true})";
  EXPECT_TRUE(fetched);
}

TEST(RunnerBootTest, TheLastStepOfTheFiveStepProgressStartsInTheBossLevel) {
  TempFolder dir("bombrun-e2e-boss");
  {
    // The inner block ends the store handle's life before the runner opens the same preferences
    // file.
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    // Steps count from zero, so 4 is the fifth and last one.
    prefs->SetInt("levelprogressNo", 4);
  }
  RunnerProcess::Result r = RunnerProcess::Run("--seconds 1 --trace --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // back() on an empty vector is undefined, so a run without scene loads has to stop the test
  // here.
  ASSERT_FALSE(SceneLoads(r).empty());
  EXPECT_EQ(SceneLoads(r).back(), "scene-load index=2 name=Boss");
}

TEST(RunnerBootTest, RemoteValuesFromAFileReachTheGame) {
  TempFolder dir("bombrun-e2e-remote");
  dir.Write("remote.json", R"({"6_firemode": "1"})");
  // The remote read is an asking call, which --trace alone leaves out, hence --trace-native.
  // Thirty frames give a read per frame the room to show up as far more than the two expected.
  RunnerProcess::Result r =
      RunnerProcess::Run("--frames 30 --trace-native --remote " + (dir / "remote.json") + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Read once at start and once more when the fetch completes: the bridge
  // keeps the answer until the values change, not a read per frame.
  EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), R"(native getAnalytics.getStringValue("6_firemode") -> "1")"),
            2);
}

// --trace keeps one line per analytics event with its name and parameters;
// the calls that only ask (remote values, isReady, banners, consent) show
// only with --trace-native.
TEST(RunnerBootTest, TheTraceShowsTheAskingNativeCallsOnlyWithTraceNative) {
  TempFolder dir("bombrun-e2e-trace");
  // Counts the lines that begin with the prefix. A match further inside a line does not count.
  auto count = [](const RunnerProcess::Result& r, const std::string& prefix) {
    return std::count_if(r.lines.begin(), r.lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  dir.Write("start.txt", "1.0 click /HUD/Canvas/Menu/StartButton\n");
  // Both runs share these arguments and differ in the trace option and the folder. The string ends
  // in "--data-dir " so that each run can append its own: with a shared folder, what the first run
  // saved could change the second one's trace.
  const std::string args = " --seconds 3 --input " + (dir / "start.txt") + " --data-dir ";
  const RunnerProcess::Result plain = RunnerProcess::Run("--trace" + args + (dir / "a"));
  const RunnerProcess::Result native = RunnerProcess::Run("--trace-native" + args + (dir / "b"));
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(native.exitCode, 0) << native.err;
  for (const char* ask :
       {"native getAnalytics.getStringValue(", "native getRewardedAds.isReady(", "native getBanners."}) {
    EXPECT_EQ(count(plain, ask), 0) << ask;
  }
  // Shows that the asking calls do happen in this run. Without it, the zero counts above would
  // also pass if the game never asked.
  EXPECT_GT(count(native, "native getAnalytics.getStringValue("), 0);
  // Every other line is the same in both.
  std::vector<std::string> withoutAsks;
  // Drops the asking calls by prefix and keeps the order of the rest, so the comparison below
  // fails on a line that is missing, added or moved. A new kind of asking call that only
  // --trace-native shows needs its prefix in this list.
  for (const auto& l : native.lines)
    if (l.rfind("native getAnalytics.getStringValue(", 0) != 0 && l.rfind("native getRewardedAds.isReady(", 0) != 0 &&
        l.rfind("native getInterstitials.isReady(", 0) != 0 && l.rfind("native getBanners.", 0) != 0 &&
        l.rfind("native getPrivacySettings.getConsentStr(", 0) != 0 &&
        l.rfind("native getPrivacySettings.shouldShowAgeGate(", 0) != 0)
      withoutAsks.push_back(l);
  EXPECT_EQ(withoutAsks, plain.lines);
  // The prefix stops at the comma after the mission number, so the remaining parameters may vary
  // while mission 10 would not pass for mission 1.
  const auto started = std::find_if(plain.lines.begin(), plain.lines.end(), [](const std::string& l) {
    return l.rfind(R"(native getAnalytics.logEvent(2, "mission_started", "{\"missionID\":1,)", 0) == 0;
  });
  EXPECT_NE(started, plain.lines.end());
}

// A start that cannot go on says why on standard error, names what was wrong
// and writes nothing on standard output.
TEST(RunnerBootTest, AFailingStartExitsWithItsMessage) {
  TempFolder dir("bombrun-e2e-start");
  dir.Write("wobble.txt", "# a script\n1 wobble 2 3\n");
  dir.Write("remote.json", "[1, 2]");
  dir.Write("broken.json", "{\"a\": ");
  struct Case {
    std::string args;
    int exitCode;
    // Compared in full, so an extra warning on standard error fails the case as well.
    std::vector<std::string> errLines;  // standard error, line by line
  };
  const std::string data = " --data-dir " + dir.path();
  for (const Case& c : {
           Case{"--frames 1 --input " + (dir / "wobble.txt") + data,
                2,
                {"bombrun: input script line 2: unknown action 'wobble'"}},
           Case{"--frames 1 --input " + (dir / "absent.txt") + data,
                2,
                {"bombrun: cannot read input script " + (dir / "absent.txt") + ": no such file"}},
           Case{"--frames 1 --remote " + (dir / "remote.json") + data,
                2,
                {"bombrun: remote values: expected a JSON object of key to value (" + (dir / "remote.json") + ")"}},
           Case{"--frames 1 --remote " + (dir / "broken.json") + data,
                2,
                {"bombrun: remote values: not valid JSON (or nested deeper than 256 levels) (" + (dir / "broken.json") +
                 ")"}},
           Case{"--frames 1 --remote " + (dir / "absent.json") + data,
                2,
                {"bombrun: remote values: cannot read " + (dir / "absent.json") + ": no such file"}},
           Case{"--frames 1 --assets " + (dir / "no-such-data") + data,
                1,
                {"[Error] build.json: file not found",
                 "bombrun: cannot boot the data folder " + (dir / "no-such-data") + ": build.json: file not found"}},
       }) {
    RunnerProcess::Result r = RunnerProcess::Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
    // The arguments are streamed into each check because the loop does not otherwise say which
    // case failed.
    EXPECT_EQ(Lines(r.err), c.errLines) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

// A bad command line names the option and shows the usage that --help prints.
TEST(RunnerBootTest, ABadCommandLineExitsWithItsMessageAndTheUsage) {
  // The usage text is taken from the runner itself, so rewording the help does not break this
  // test. It must not be empty, or the comparison below would no longer show that the usage is
  // printed.
  const RunnerProcess::Result help = RunnerProcess::Run("--help");
  ASSERT_EQ(help.exitCode, 0);
  ASSERT_FALSE(help.out.empty());
  struct Case {
    std::string args;
    std::string message;
  };
  // The cases cover an unknown option, an option whose value is absent, a value out of range and
  // two options that exclude each other. The upper seed limit, 4294967295, is the largest unsigned
  // 32-bit number.
  for (const Case& c :
       {Case{"--fly", "bombrun: unknown option --fly"}, Case{"--frames", "bombrun: --frames needs a value"},
        Case{"--seed -1", "bombrun: --seed expects a whole number from 0 to 4294967295"},
        Case{"--seconds 2 --frames 3", "bombrun: give --seconds or --frames, not both"}}) {
    RunnerProcess::Result r = RunnerProcess::Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    // The message comes first on a line of its own, then the help text unchanged, all on standard
    // error. Standard output stays empty.
    EXPECT_EQ(r.err, c.message + "\n" + help.out) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}
