// The runner under hostile input and a shared data folder: it refuses at once
// what it cannot read, names the file, and never runs two games on one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/storage/DataFolderLock.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace runner_faults_e2e_test {
namespace {

// Outcome of one runner start, for checks that do not care which stream a message came from.
struct GameRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Standard output is placed in front of standard error, so the order within the joined text is not
// the order in which the lines were written.
GameRun RunGame(const std::string& args) {
  const auto r = test_support::RunnerProcess::Run(args);
  return {r.exitCode, r.out + r.err};
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// runner starts. Binary mode writes the bytes as given.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The test framework builds a new fixture for each test, so no test sees another's files or lock.
class RunnerFaults : public ::testing::Test {
 protected:
  test_support::TempFolder dir;
  // Must stay declared after dir: members are initialised in that order and this path is built
  // from dir.
  std::string data = dir / "player";
  void SetUp() override { std::filesystem::create_directory(data); }
};

// Opening a pipe for reading normally waits until someone opens it for writing, and nobody does
// here, while /dev/zero has no end. A runner that read before checking the file type would hang or
// keep reading.
TEST_F(RunnerFaults, InputThatIsNotARegularFileIsRefusedAtOnce) {
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir / "big.txt";
  { std::ofstream(big).close(); }
  // 5u << 20 is 5242880 bytes, above the limit of 4194304 named in the messages. Resizing fills
  // the file with zero bytes without writing them from here.
  std::filesystem::resize_file(big, 5u << 20);
  struct Case {
    std::string args;
    std::string message;
  };
  // The pipe and the large file go through both options, since each option puts its own wording in
  // front of the shared reason.
  const Case cases[] = {
      {"--remote " + fifo, "remote values: cannot read " + fifo + ": not a regular file"},
      {"--input " + fifo, "cannot read input script " + fifo + ": not a regular file"},
      {"--input /dev/zero", "cannot read input script /dev/zero: not a regular file"},
      {"--remote " + dir.path(), "remote values: cannot read " + dir.path() + ": a folder, not a file"},
      {"--input " + big, "cannot read input script " + big + ": larger than 4194304 bytes"},
      {"--remote " + big, "remote values: cannot read " + big + ": larger than 4194304 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const GameRun r = RunGame(c.args + " --frames 1 --data-dir " + data);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST_F(RunnerFaults, DeepRemoteValuesAreRefusedWithAMessage) {
  const std::string file = dir / "remote.json";
  // The brackets balance, so only the depth is wrong with this JSON. At 2000006 bytes it also
  // stays below the size limit, so the refusal has to come from the nesting check.
  Write(file, "{\"a\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}");
  const GameRun r = RunGame("--remote " + file + " --frames 1 --data-dir " + data);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("remote values: not valid JSON (or nested deeper than 256 levels) (" + file + ")"),
            std::string::npos)
      << r.output;
}

TEST_F(RunnerFaults, ABadBuildListStopsTheRunnerNamingTheFile) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no build.json
    const char* message;
  };
  // An empty string and nullptr are different cases: the first writes an empty build.json, the
  // second writes none.
  const Case cases[] = {
      {"empty file", "", "build.json: not valid JSON"},
      {"malformed", "[\"scenes/Boot.scene.json\"", "build.json: not valid JSON"},
      {"empty list", "[]", "build.json: expected an array of scene paths"},
      {"not paths", "[1, 2]", "build.json: expected an array of scene paths"},
      {"missing", nullptr, "build.json: file not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string assets = dir / (std::string("assets-") + c.name);
    std::filesystem::create_directory(assets);
    if (c.text) Write(assets + "/build.json", c.text);
    // The quotes keep the path one argument, as names such as "assets-empty file" contain spaces.
    const GameRun r = RunGame("--frames 1 --assets '" + assets + "' --data-dir " + data);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("bombrun: cannot boot the data folder " + assets + ": " + c.message), std::string::npos)
        << r.output;
  }
}

// A second game on the same data folder says so and stops; the first keeps it.
TEST_F(RunnerFaults, ASecondInstanceOnOneDataFolderStops) {
  std::unique_ptr<eng::DataFolderLock> first;
  std::string reason;
  // The test process itself plays the first instance by holding the lock, so no timing is
  // involved.
  ASSERT_EQ(eng::DataFolderLock::TryAcquire(data, first, reason), eng::DataFolderLock::Result::Held) << reason;
  const GameRun second = RunGame("--frames 1 --data-dir " + data);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.output.find("bombrun: the data folder '" + data + "' is in use by another instance of the game"),
            std::string::npos)
      << second.output;
  EXPECT_FALSE(std::filesystem::exists(data + "/prefs.sqlite3"));  // it touched nothing
  // Gives up the lock. The same command must now succeed, which shows that the lock was the reason
  // for the refusal.
  first.reset();
  EXPECT_EQ(RunGame("--frames 1 --data-dir " + data).exitCode, 0);
}

// Two real games on one folder: the second stops while the first runs; a
// killed game leaves no lock behind.
TEST_F(RunnerFaults, TwoGamesOnOneFolderAndAKilledOne) {
  // The child turns into the first game through execl, while the parent goes on as the test and
  // keeps the child's process id to kill it later.
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // Sends the first game's output away so that it does not mix with the test's own.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // The frame count of two billion keeps this game running until it is killed.
    const std::string exe = std::string(BOMBRUN_BINARY_DIR "/bombrun");
    ::execl(exe.c_str(), exe.c_str(), "--headless", "--frames", "2000000000", "--data-dir", data.c_str(), nullptr);
    // Reached only if execl fails. _exit leaves the child without running the exit handlers or
    // flushing the buffers it copied from the test process.
    _exit(127);
  }
  // The first game has the folder once its preferences exist (a probe of the
  // lock itself could take it first).
  bool started = false;
  // Polls every 25 milliseconds up to 400 times, so a slow start gets about ten seconds.
  for (int i = 0; i < 400 && !started; ++i) {
    started = std::filesystem::exists(data + "/prefs.sqlite3");
    if (!started) ::usleep(25000);
  }
  ASSERT_TRUE(started);
  const GameRun second = RunGame("--frames 1 --data-dir " + data);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.output.find("is in use by another instance of the game"), std::string::npos) << second.output;
  ::kill(first, SIGKILL);
  int status = 0;
  // Waiting makes sure the killed process is gone before the folder is used again. The signal
  // check then shows that it was killed and had not ended by itself.
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(RunGame("--frames 1 --data-dir " + data).exitCode, 0);
}

}  // namespace
}  // namespace runner_faults_e2e_test
