/*
 * Runs the file, folder and path helpers, the file tests mainly on real files in a temporary
 * folder. The write tests look at one promise from several sides: a path shows its old content or
 * one whole new version, whether the write runs out of room, its process is killed or other
 * writers are busy. Where a test captures the log, the exact lines count too, so a reworded
 * message fails it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace storage_file_test {
namespace {

using eng::Directory;
using eng::File;
using eng::Path;
using test_support::LogCapture;
using test_support::TempFolder;

TEST(File, WriteThenReadGivesTheSameBytes) {
  TempFolder dir;
  const std::string path = dir / "PlayerData.json";
  // A two-byte UTF-8 character, a newline and a zero byte sit inside the text, so a length taken
  // as for a C string would stop before "tail" and fail the comparison.
  const std::string text = std::string("{\"name\":\"caf\xC3\xA9\"}\n") + std::string(1, '\0') + "tail";
  EXPECT_FALSE(File::Exists(path));
  ASSERT_TRUE(File::WriteAllText(path, text));
  EXPECT_TRUE(File::Exists(path));
  EXPECT_EQ(File::ReadAllText(path), text);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(File, WriteReplacesALongerFileCompletely) {
  TempFolder dir;
  const std::string path = dir / "ArmoryRocket.json";
  ASSERT_TRUE(File::WriteAllText(path, std::string(10000, 'x')));
  // Writing these 2 bytes over the old 10000 without truncating would leave 9998 bytes of x behind
  // them.
  ASSERT_TRUE(File::WriteAllText(path, "{}"));
  EXPECT_EQ(File::ReadAllText(path), "{}");
  EXPECT_EQ(std::filesystem::file_size(path), 2u);
}

TEST(File, AFailedWriteKeepsTheOldFile) {
  TempFolder dir;
  LogCapture log;
  const std::string path = dir / "IapData.json";
  ASSERT_TRUE(File::WriteAllText(path, "old"));
  // The disk takes no more than 4 bytes per file, as a full disk would.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with EFBIG instead, the "File too large" of the log line below.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit drops, so an unprivileged process can raise it again. The new text has 14
  // bytes and cannot fit in 4.
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = File::WriteAllText(path, "new and longer");
  // The limit holds for the whole process, so it is lifted before the checks, which may themselves
  // write output.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(File::ReadAllText(path), "old");
  EXPECT_EQ(Directory::GetFiles(dir.path()), std::vector<std::string>{path});  // no temporary left
  EXPECT_EQ(log.lines, std::vector<std::string>{"Error: File: cannot write '" + path + "': File too large"});
}

// A writer killed at an arbitrary moment leaves one whole version of the file.
TEST(File, AWriterKilledMidWriteLeavesAWholeFile) {
  TempFolder dir;
  const std::string path = dir / "save.json";
  // The sizes differ (1 MiB and 3 MiB) and so do the letters, so both a cut-off file and a mixture
  // of two versions match neither string.
  const std::string a(1 << 20, 'a'), b(3 << 20, 'b');
  ASSERT_TRUE(File::WriteAllText(path, "old"));
  for (int delayMs : {1, 5, 20}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end, so the child never runs on into the rest of the test; only the kill
      // stops it. It starts with b, as i is 0.
      for (int i = 0;; ++i) File::WriteAllText(path, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone means nothing is still writing when the file is read.
    waitpid(child, &status, 0);
    const std::string text = File::ReadAllText(path);
    // "old" counts as whole because the first kill may come before any write has finished.
    EXPECT_TRUE(text == "old" || text == a || text == b) << "size " << text.size();
  }
}

// Temporary files of writers killed mid-write neither disturb a write nor
// outlive the folder's next owner.
TEST(File, StaleTemporaryFilesFromACrashAreHarmlessAndRemoved) {
  TempFolder dir;
  const std::string path = dir / "a.json";
  // Two leftovers with different endings, one plain and one numbered; the sweep below must find
  // both.
  ASSERT_TRUE(File::WriteAllText(path + ".tmp", "half a rec"));
  ASSERT_TRUE(File::WriteAllText(path + ".tmp-1-1", "half a rec"));
  ASSERT_TRUE(File::WriteAllText(path, "whole"));
  EXPECT_EQ(File::ReadAllText(path), "whole");
  // A copy set aside as corrupt holds data worth keeping, so the sweep must tell it from a
  // temporary file.
  ASSERT_TRUE(File::WriteAllText(dir / "b.json.corrupt", "kept"));
  File::RemoveStaleTemporaries(dir.path());
  EXPECT_EQ(Directory::GetFiles(dir.path()), (std::vector<std::string>{path, dir / "b.json.corrupt"}));
}

// Two writers of one file at once (two instances of the game) never mix
// their bytes: each write has a temporary file of its own.
TEST(File, ConcurrentWritersOfOneFileLeaveOneWholeVersion) {
  TempFolder dir;
  const std::string path = dir / "save.json";
  const std::string a(256 << 10, 'a'), b(512 << 10, 'b');
  std::atomic<bool> failed{false};
  // Shared by both threads, which is why the failure flag is atomic: either of them may set it
  // while the other runs.
  const auto writer = [&](const std::string& text) {
    for (int i = 0; i < 20; ++i)
      if (!File::WriteAllText(path, text)) failed = true;
  };
  const pid_t child = fork();  // before the threads, so the child has none
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 20; ++i)
      if (!File::WriteAllText(path, i % 2 ? a : b)) _exit(1);
    // _exit skips exit handlers and the flushing of buffered output copied from the parent. The
    // exit code is the child's only report: 0 for 20 good writes, 1 for a failed one.
    _exit(0);
  }
  std::thread t1(writer, std::cref(a)), t2(writer, std::cref(b));
  for (int i = 0; i < 200; ++i) {
    std::string text;
    // A failed read is passed over, since the file does not exist until the first write lands.
    // What is read must be one whole version.
    if (File::TryReadAllText(path, text)) {
      EXPECT_TRUE(text == a || text == b) << "size " << text.size();
    }
  }
  t1.join();
  t2.join();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(failed);
  const std::string text = File::ReadAllText(path);
  EXPECT_TRUE(text == a || text == b);
  // After 60 writes by three writers the folder holds the one file, so no temporary file has been
  // left behind.
  EXPECT_EQ(Directory::GetFiles(dir.path()), std::vector<std::string>{path});
}

TEST(File, WriteIntoAMissingFolderFailsWithoutCreatingIt) {
  TempFolder dir;
  LogCapture log;
  const std::string path = dir / "missing/a.json";
  EXPECT_FALSE(File::WriteAllText(path, "x"));
  EXPECT_FALSE(Directory::Exists(dir / "missing"));
  EXPECT_EQ(log.lines, std::vector<std::string>{"Error: File: cannot write '" + path + "': No such file or directory"});
}

TEST(File, ReadDropsAByteOrderMark) {
  TempFolder dir;
  const std::string path = dir / "bom.json";
  ASSERT_TRUE(File::WriteAllText(path, "\xEF\xBB\xBF{\"a\":1}"));
  EXPECT_EQ(File::ReadAllText(path), "{\"a\":1}");
}

TEST(File, ReadHoldsItsSizeLimitToTheByte) {
  TempFolder dir;
  using Status = eng::FileRead::Status;
  struct Case {
    std::size_t size, limit;
    bool fits;
  };
  // Most sizes sit at a limit or one byte past it: 16384 bytes fit a limit of 16384, 16385 do not,
  // and a limit of 0 takes only an empty file.
  for (const Case c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 1, true}, Case{2, 1, false},
                       Case{16384, 16384, true}, Case{16385, 16384, false}, Case{40000, 40000, true},
                       Case{40001, 40000, false}, Case{40000, File::kNoLimit, true}}) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    std::string bytes(c.size, 'x');
    // Letters at every seventh byte (a at 0, h at 7, o at 14) make the content depend on position,
    // so the comparison checks more than the length.
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>('a' + i % 26);
    const std::string path = dir / "sized.txt";
    ASSERT_TRUE(File::WriteAllText(path, bytes));
    // Filled beforehand to show that a refused read leaves the caller's string untouched rather
    // than emptied or half filled.
    std::string out = "kept";
    const eng::FileRead read = File::Read(path, out, c.limit);
    if (c.fits) {
      EXPECT_TRUE(static_cast<bool>(read));
      EXPECT_EQ(out, bytes);
    } else {
      EXPECT_EQ(read.status, Status::TooLarge);
      EXPECT_EQ(out, "kept");
    }
  }
}

TEST(File, ReadTakesAFileWhoseSizeIsNotKnownBeforehand) {
  // The kernel's files say they are empty and hold text: the read goes on
  // past the size that stat gave.
  std::string out;
  ASSERT_TRUE(static_cast<bool>(File::Read("/proc/self/status", out)));
  EXPECT_NE(out.find("Name:"), std::string::npos);
  // The limit has to count the bytes actually read; judged by the reported size of 0, this file
  // would pass.
  EXPECT_EQ(File::Read("/proc/self/status", out, 10).status, eng::FileRead::Status::TooLarge);
}

TEST(File, ReadingWhatIsNotAFile) {
  TempFolder dir;
  // A missing path and a folder get the same treatment: neither exists as a file, and neither can
  // be read.
  for (const std::string& path : {dir / "none.json", dir.path()}) {
    LogCapture log;
    std::string out = "kept";
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::TryReadAllText(path, out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(log.lines.empty());
    // Unlike the Try form, which stays silent, this one logs an error. Its empty result alone
    // cannot be told from an empty file.
    EXPECT_EQ(File::ReadAllText(path), "");
    EXPECT_EQ(log.lines, std::vector<std::string>{"Error: File: cannot read '" + path + "'"});
  }
}

TEST(File, DeleteRemovesAFileAndIgnoresAMissingOne) {
  TempFolder dir;
  LogCapture log;
  const std::string path = dir / "a.json";
  ASSERT_TRUE(File::WriteAllText(path, "x"));
  File::Delete(path);
  EXPECT_FALSE(File::Exists(path));
  File::Delete(path);
  EXPECT_TRUE(log.lines.empty());
}

TEST(File, MoveAsideKeepsEveryCorruptCopy) {
  TempFolder dir;
  LogCapture log;
  const std::string path = dir / "PlayerData.json";
  const char* texts[] = {"{bad 1", "{bad 2", "{bad 3"};
  // The first copy takes the plain suffix and later ones add a number from 1, so no earlier copy
  // is overwritten.
  const std::string expected[] = {path + ".corrupt", path + ".corrupt.1", path + ".corrupt.2"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(File::WriteAllText(path, texts[i]));
    EXPECT_EQ(File::MoveAside(path), expected[i]);
    EXPECT_FALSE(File::Exists(path));
  }
  // Read only after all three moves, so a later move that overwrote an earlier copy would show
  // here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(File::ReadAllText(expected[i]), texts[i]);
  std::vector<std::string> want;
  for (const auto& target : expected)
    want.push_back("Warning: File: moved unreadable '" + path + "' aside to '" + target + "'");
  EXPECT_EQ(log.lines, want);
}

TEST(File, MoveAsideOfAMissingFileFails) {
  TempFolder dir;
  LogCapture log;
  const std::string path = dir / "none.json";
  // Failure comes back as an empty string in place of the new path, with one error line.
  EXPECT_EQ(File::MoveAside(path, ".bad"), "");
  EXPECT_EQ(log.lines, std::vector<std::string>{"Error: File: cannot move '" + path + "' aside"});
}

TEST(Directory, GetFilesListsOnlyFilesDirectlyInTheFolderSorted) {
  TempFolder dir;
  // Created out of order, so the sorted result below cannot come from creation order.
  for (const char* name : {"b.json", "a.json", "c.txt"}) ASSERT_TRUE(File::WriteAllText(dir / name, "x"));
  ASSERT_TRUE(Directory::CreateDirectory(dir / "sub/deeper"));
  ASSERT_TRUE(File::WriteAllText(dir / "sub/d.json", "x"));
  EXPECT_TRUE(Directory::Exists(dir / "sub"));
  EXPECT_FALSE(Directory::Exists(dir / "a.json"));
  EXPECT_EQ(Directory::GetFiles(dir.path()), (std::vector<std::string>{dir / "a.json", dir / "b.json", dir / "c.txt"}));
  // A trailing slash on the folder must not show up as a double slash in the listed paths.
  EXPECT_EQ(Directory::GetFiles(dir.path() + "/"),
            (std::vector<std::string>{dir / "a.json", dir / "b.json", dir / "c.txt"}));
  EXPECT_TRUE(Directory::GetFiles(dir / "missing").empty());
}

TEST(Path, Combine) {
  // An empty side yields the other side unchanged, a slash is added only where none stands, and an
  // absolute second path replaces the first: "/data" with "/abs/a.json" gives "/abs/a.json".
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/data", "PlayerData.json", "/data/PlayerData.json"},
      {"/data/", "PlayerData.json", "/data/PlayerData.json"},
      {"", "a.json", "a.json"},
      {"/data", "", "/data"},
      {"/data", "/abs/a.json", "/abs/a.json"},
      {"rel", "sub/a.json", "rel/sub/a.json"},
  };
  for (const auto& [a, b, want] : cases) EXPECT_EQ(Path::Combine(a, b), want) << a << " + " << b;
}

TEST(Path, ChangeExtension) {
  // The new extension works with or without its dot, and an empty one removes the old. Only the
  // last extension changes, so "a.b.txt" becomes "a.b.csv".
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/data/report.txt", ".csv", "/data/report.csv"},
      {"/data/report.txt", "csv", "/data/report.csv"},
      {"/data/report", ".csv", "/data/report.csv"},
      {"/data/../report", ".csv", "/data/../report.csv"},  // dots of folders are not extensions
      {"/da.ta/report", ".csv", "/da.ta/report.csv"},
      {"/data/a.b.txt", ".csv", "/data/a.b.csv"},
      {"/data/report.txt", "", "/data/report"},
  };
  for (const auto& [path, ext, want] : cases) EXPECT_EQ(Path::ChangeExtension(path, ext), want) << path;
}

}  // namespace
}  // namespace storage_file_test
