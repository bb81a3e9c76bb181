// A level flown through the runner with the example input script, as the
// README tells a new player to run it; and the device options that hold the
// remote fetch back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.h"

namespace {

// Runs the game binary headless in a shell and checks each scenario by the lines it prints.
// RunGame merges standard error into standard output, so log and trace lines arrive in one list;
// the exit status is dropped, and a pipe that cannot be opened gives an empty list. FreshDir gives
// each test its own data folder, which also holds the scripts written here. Events then reduces
// the lines to analytics names where the order matters.
std::vector<std::string> RunGame(const std::string& args) {
  const std::string cmd = std::string(BOMBRUN_BINARY_DIR "/bombrun --headless ") + args + " 2>&1";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  std::array<char, 8192> buf{};
  // fgets takes at most 8191 characters at a time, so a longer output line is split over several
  // entries; only the piece that ends in a newline has it stripped.
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) {
    std::string line(buf.data());
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  pclose(p);
  return lines;
}

std::string FreshDir(const std::string& name) {
  // The process id keeps test processes running at the same time apart. Within one process, the
  // same name gives the same folder again, emptied.
  auto dir = std::filesystem::temp_directory_path() / ("bombrun-flight-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The analytics event names in the order they were sent.
std::vector<std::string> Events(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    const auto at = l.find("logEvent(");
    if (at == std::string::npos) continue;
    const auto q = l.find('"', at);
    // Takes the text between the first two quotes after the call's name: for logEvent("level_up"
    // at position 0, q is 9 and the closing quote 18, so 18 - 9 - 1 = 8 characters.
    out.push_back(l.substr(q + 1, l.find('"', q + 1) - q - 1));
  }
  return out;
}

using test_support::HasLine;

}  // namespace

TEST(FlightRunnerTest, TheExampleScriptFliesTheFirstLevelIntoTheEndZone) {
  const auto lines = RunGame("--seconds 60 --trace --input " + std::string(BOMBRUN_SOURCE_DIR) +
                             "/data/flight.input.txt --data-dir " + FreshDir("example"));
  EXPECT_TRUE(HasLine(lines, "scene-load index=1 name=Level"));
  // The three segments, the jackpot boss's events when the missiles reach
  // it, then the win's result screen and its next button.
  const std::vector<std::string> events = Events(lines);
  const std::vector<std::string> segments{"mission_started",      "missionStartedItems", "mini_level_started",
                                          "mini_level_completed", "mini_level_started",  "mini_level_completed",
                                          "mini_level_started"};
  const std::vector<std::string> result{"mini_level_completed", "mission_complete", "level_up",
                                        "levelEndScreenShown",  "moneyTransaction", "levelEndScreenAction"};
  const auto n = static_cast<long>(result.size());
  // The 7 leading and 6 closing events must not overlap; with fewer than 13 the iterator ranges
  // below would overlap or leave the vector, so the test stops here.
  ASSERT_GE(events.size(), segments.size() + result.size());
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 7), segments);
  EXPECT_EQ(std::vector<std::string>(events.end() - n, events.end()), result);
  // Whatever lies between the two fixed runs must be a boss event; with exactly 13 events the loop
  // has nothing to check.
  for (auto e = events.begin() + 7; e != events.end() - n; ++e) EXPECT_EQ(e->rfind("JackPotBoss", 0), 0u) << *e;
  // The trace prints the event's JSON as an escaped string, so the raw literal matches the
  // backslashes too.
  EXPECT_TRUE(HasLine(lines, R"(\"missionStartedType\":\"new\")"));
  EXPECT_TRUE(HasLine(lines, R"(\"miniMissionID\":3)")) << "the end zone starts the third segment";
  int gates = 0;
  for (const auto& l : lines) gates += l.find("enableNext Ring") != std::string::npos;
  EXPECT_EQ(gates, 6) << "four flight rows and two drop rows are passed";
  EXPECT_TRUE(HasLine(lines, "pref HighscoreBoardNoPref=0")) << "the end phase's missiles bring down the first target";
  EXPECT_TRUE(HasLine(lines, "Win!")) << "and the last missile's landing runs the win check";
  // The next button advances and pays the level, and the next level loads.
  EXPECT_TRUE(HasLine(lines, "pref levelNoPref=1"));
  EXPECT_TRUE(HasLine(lines, "pref cashPref=100"));
  int levelScenes = 0;
  // Compares the whole line, unlike HasLine's search above; the two loads are the level flown and
  // the one after the win.
  for (const auto& l : lines) levelScenes += l == "scene-load index=1 name=Level";
  EXPECT_EQ(levelScenes, 2);
}

TEST(FlightRunnerTest, WithheldFetchKeepsTheMenuUntilTheScriptReportsIt) {
  const std::string dir = FreshDir("fetch");
  const std::string script = dir + "/fetch.txt";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("1.5 fetch ok\n", f);
  std::fclose(f);
  // Ends without any script, so nothing reports the fetch. The second run reuses the folder and
  // lasts 2 seconds, long enough to pass the script's report at 1.5.
  auto held = RunGame("--seconds 1 --trace --fetch never --data-dir " + dir);
  EXPECT_FALSE(HasLine(held, "scene-load index=1 name=Level"));
  auto released = RunGame("--seconds 2 --trace --fetch never --input " + script + " --data-dir " + dir);
  EXPECT_TRUE(HasLine(released, "scene-load index=1 name=Level"));
}

TEST(FlightRunnerTest, ABadScriptLineStopsTheRunBeforeItStarts) {
  const std::string dir = FreshDir("bad");
  const std::string script = dir + "/bad.txt";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("0.5 clock soon\n", f);
  std::fclose(f);
  auto lines = RunGame("--seconds 1 --trace --input " + script + " --data-dir " + dir);
  EXPECT_TRUE(HasLine(lines, "input script line 1: clock expects +SECONDS or -SECONDS"));
  // The script is rejected as a whole: no scene loads, although the bad line was only due at 0.5
  // seconds.
  EXPECT_FALSE(HasLine(lines, "scene-load"));
}
