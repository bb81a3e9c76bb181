// The developer tools through the runner: data/debug.input.txt taps the
// corners, types the password, opens the panel and uses it. Runs of
// different lengths show each step's effect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/File.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::HasLine;
using test_support::LineIndex;
using test_support::RunnerProcess;
using test_support::TempFolder;

const std::string kScript = std::string(BOMBRUN_SOURCE_DIR) + "/data/debug.input.txt";

// The script is the same in every test; the run length alone decides how many of its steps take
// effect. The length is passed as text because it goes straight into the command line, and values
// such as 8.5 stop the run between two steps.
RunnerProcess::Result RunFor(const TempFolder& dir, const char* seconds) {
  return RunnerProcess::Run(std::string("--seconds ") + seconds + " --trace --input " + kScript + " --data-dir " +
                            dir.path());
}

// Gives the first line that starts with the prefix, or -1. Event lines carry further arguments
// after the name, so they can't be compared whole, and the tests also use -1 to assert that an
// event did not happen.
int IndexOfPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

// A preference can be written many times in a run; the last line is the value that holds at the
// end. Empty when no line matches.
std::string LastWithPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  std::string last;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) last = l;
  return last;
}

}  // namespace

TEST(DebugToolsRunnerTest, UnlockEverythingWritesTheSampleSavesByteForByte) {
  // The child process inherits this environment. A password left over in it would replace the
  // default that the script types, and the panel would stay shut.
  unsetenv("BOMBRUN_DEBUG_PASSWORD");
  TempFolder dir("bombrun-e2e-debug-a");
  auto r = RunFor(dir, "8.5");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=10000000"));
  const std::string p = dir / "persistent";
  // These are comparisons of the whole text, so a changed key order, added spacing or a different
  // array length fails them just as a wrong value does.
  EXPECT_EQ(
      eng::File::ReadAllText(p + "/ArmoryGun.json"),
      R"({"currentGunNo":0,"totalUnlocked":5,"totalUnlockedList":[true,true,true,true,true],"nextBaseLevel":3,"upgrades":[0,0,0,0,0]})");
  EXPECT_EQ(
      eng::File::ReadAllText(p + "/ArmoryRocket.json"),
      R"({"currentRocketNo":1,"totalUnlocked":8,"totalUnlockedList":[true,true,true,true,true,true,true,true],"nextBaseLevel":5,"upgrades":[0,0,0,0,0,0,0,0]})");
  EXPECT_EQ(
      eng::File::ReadAllText(p + "/ArmoryCard.json"),
      R"({"currentRocketCards":[1000,1000,1000,1000,1000,1000,1000,1000],"currentPlaneCards":[1000,2000,2000,2000,2000,2000,2000,2000,2000],"currentGunCards":[2080,2000,2000,2000,2000],"NewlyUnlockedCards":[{"x":0,"y":1,"z":3}]})");
  EXPECT_TRUE(std::filesystem::exists(p + "/ArmoryRVAcessCards.json"));
  EXPECT_TRUE(std::filesystem::exists(p + "/ArmoryPlane.json"));
  EXPECT_EQ(r.err.find("bombrun-dev"), std::string::npos) << "the password is never logged";
  EXPECT_NE(r.err.find("Test script started"), std::string::npos) << "the panel's start check, once it opened";
}

TEST(DebugToolsRunnerTest, TheCurrenciesAreSetAndTheWipeEmptiesTheSaveFolder) {
  unsetenv("BOMBRUN_DEBUG_PASSWORD");
  {
    // Each run has its own folder and scope, so the longer run below starts from nothing and not
    // from the saves of this one.
    TempFolder dir("bombrun-e2e-debug-b");
    auto r = RunFor(dir, "10.5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(HasLine(r.lines, "pref cashPref=5000"));
    EXPECT_TRUE(HasLine(r.lines, "pref brickNoPref=300"));
    // The level's HUD saves the counts it shows again when the run ends: it
    // shows the ones the panel set, so they hold.
    EXPECT_EQ(LastWithPrefix(r.lines, "pref cashPref="), "pref cashPref=5000");
    EXPECT_EQ(LastWithPrefix(r.lines, "pref brickNoPref="), "pref brickNoPref=300");
    // Read from the database after the runner has exited, which checks the stored value and not
    // just the trace. The default of -1 tells a missing key from a stored zero.
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    EXPECT_EQ(prefs->GetInt("cashPref", -1), 5000);
    EXPECT_EQ(prefs->GetInt("brickNoPref", -1), 300);
    EXPECT_NE(eng::File::ReadAllText(dir / "persistent/IapData.json").find(R"("skipItsCount":7)"), std::string::npos);
  }
  {
    TempFolder dir("bombrun-e2e-debug-c");
    // One second more than the run above lets the script reach the wipe.
    auto r = RunFor(dir, "11.5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::size_t files = 0;
    // Each regular file adds 1 and subfolders add 0. The iterator throws if the folder is gone, so
    // the wipe must empty it and leave it in place.
    for (const auto& e : std::filesystem::directory_iterator(dir / "persistent")) files += e.is_regular_file();
    EXPECT_EQ(files, 0u);
  }
}

TEST(DebugToolsRunnerTest, TheLevelJumpLoadsTheChosenLevelAndDeveloperKeysActOnlyOnceUnlocked) {
  unsetenv("BOMBRUN_DEBUG_PASSWORD");
  TempFolder dir("bombrun-e2e-debug-d");
  auto r = RunFor(dir, "20");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The stored counter starts at zero, so 11 stands for level 12.
  EXPECT_TRUE(HasLine(r.lines, "pref levelNoPref=11"));
  const int failed = IndexOfPrefix(r.lines, "native getAnalytics.logEvent(2, \"mission_failed\"");
  ASSERT_GE(failed, 0) << "the F key fails the level once unlocked";
  EXPECT_GT(failed, LineIndex(r.lines, "pref levelNoPref=11"));
  EXPECT_EQ(IndexOfPrefix(r.lines, "native getAnalytics.logEvent(2, \"mission_complete\""), -1)
      << "the W key before the unlock wins nothing";
  EXPECT_NE(r.err.find("Level Set Last Level NameLevel10"), std::string::npos) << "level 12 is the tenth rocket level";
  int loads = 0;
  // The whole line has to match, so loads of other scenes don't count.
  for (const auto& l : r.lines) loads += l == "scene-load index=1 name=Level";
  EXPECT_EQ(loads, 2);

  // With another password set, the shipped default opens nothing.
  setenv("BOMBRUN_DEBUG_PASSWORD", "another-one", 1);
  // A new folder keeps the cash and level saved by the first run out of this one.
  TempFolder locked("bombrun-e2e-debug-e");
  auto l = RunFor(locked, "20");
  // Cleared before the assertion, which leaves the test on failure and would otherwise pass the
  // password on to later tests in this process.
  unsetenv("BOMBRUN_DEBUG_PASSWORD");
  ASSERT_EQ(l.exitCode, 0) << l.err;
  EXPECT_FALSE(HasLine(l.lines, "pref cashPref=10000000"));
  EXPECT_EQ(IndexOfPrefix(l.lines, "native getAnalytics.logEvent(2, \"mission_failed\""), -1);
  // The script still clicks the debug button, and the miss shows that it did not appear.
  EXPECT_NE(l.err.find("no button at '/HUD/Canvas/DebugCanvas/DebugButton'"), std::string::npos);
}
