// Whole runs of the game through the headless runner, as a player or tester
// starts it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::vector<std::string> lines;
};

RunResult RunGame(const std::string& args) {
  const std::string cmd = std::string(BOMBRUN_BINARY_DIR) + "/bombrun --headless " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) {
    std::string line(buf.data());
    if (!line.empty() && line.back() == '\n') line.pop_back();
    r.lines.push_back(line);
  }
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::vector<std::string> SceneLoads(const RunResult& r) {
  std::vector<std::string> out;
  for (const auto& l : r.lines)
    if (l.rfind("scene-load ", 0) == 0) out.push_back(l);
  return out;
}

std::string FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("bombrun-e2e-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

TEST(RunnerBootTest, BootGoesToTheMenuAndOnTheRemoteFetchToTheFirstLevel) {
  RunResult r = RunGame("--seconds 2 --trace --data-dir " + FreshDataDir("boot"));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(SceneLoads(r), (std::vector<std::string>{"scene-load index=0 name=Boot", "scene-load index=5 name=MainMenu",
                                                     "scene-load index=1 name=Level"}));
  bool fetched = false;
  for (const auto& l : r.lines) fetched |= l == R"(native message NativeSdk.OnRemoteFetchCompleted {"fetchSucceeded":true})";
  EXPECT_TRUE(fetched);
}

TEST(RunnerBootTest, TheLastStepOfTheFiveStepProgressStartsInTheBossLevel) {
  const std::string dir = FreshDataDir("boss");
  {
    auto prefs = eng::PrefsStore::OpenFile(dir + "/prefs.sqlite3");
    prefs->SetInt("levelprogressNo", 4);
  }
  RunResult r = RunGame("--seconds 1 --trace --data-dir " + dir);
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_FALSE(SceneLoads(r).empty());
  EXPECT_EQ(SceneLoads(r).back(), "scene-load index=2 name=Boss");
}

TEST(RunnerBootTest, RemoteValuesFromAFileReachTheGame) {
  const std::string dir = FreshDataDir("remote");
  const std::string file = dir + "/remote.json";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(R"({"6_firemode": "1"})", f);
  std::fclose(f);
  RunResult r = RunGame("--frames 30 --trace --remote " + file + " --data-dir " + dir);
  ASSERT_EQ(r.exitCode, 0);
  bool answered = false;
  for (const auto& l : r.lines) answered |= l == R"(native getAnalytics.getStringValue("6_firemode") -> "1")";
  EXPECT_TRUE(answered);
}

TEST(RunnerBootTest, ABadOptionOrInputScriptFailsWithAMessage) {
  EXPECT_EQ(RunGame("--fly").exitCode, 2);
  const std::string dir = FreshDataDir("input");
  FILE* f = std::fopen((dir + "/in.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("1 wobble 2 3\n", f);
  std::fclose(f);
  EXPECT_EQ(RunGame("--frames 1 --input " + dir + "/in.txt --data-dir " + dir).exitCode, 2);
}
