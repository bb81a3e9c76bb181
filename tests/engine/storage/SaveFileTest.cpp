#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StorageTrace.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace storage_savefile_test {

struct Rocket {
  int currentRocketNo = 0;
  std::vector<bool> totalUnlockedList = {true, false, false};
  std::vector<int> upgrades;
  bool isNew = false;
  std::array<int, 2> best{};
};

}  // namespace storage_savefile_test

ENG_RECORD(storage_savefile_test::Rocket, currentRocketNo, totalUnlockedList, upgrades, isNew, best)

namespace storage_savefile_test {
namespace {

using eng::Directory;
using eng::File;
using eng::SaveFile;
using Result = eng::SaveFile::Result;
using test_support::LogCapture;
using test_support::TempFolder;

// Every test starts a run of its own on a writable folder.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SaveFile::BeginRun(false); }
  void TearDown() override {
    SaveFile::BeginRun(false);
    eng::StorageTrace::SetSink({});
  }
  TempFolder dir;
  const std::string path = dir / "ArmoryRocket.json";
};

Rocket SceneRecord() {
  Rocket r;
  r.currentRocketNo = 5;
  r.upgrades = {7, 7, 7};
  return r;
}

// What a read of each kind of file gives, keeps aside and says.
TEST_F(SaveFileTest, ReadingKeepsWhatThePlayerOwns) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    Result result;
    int rocketNo;               // after the read
    std::vector<int> upgrades;  // after the read
    const char* aside;          // the suffix of the copy kept aside, or nullptr
    bool fileStays;             // the file is still at its path afterwards
    std::vector<std::string> log;
  };
  const std::string p = path;
  const auto notRead = [&](const std::string& names) {
    return "Warning: SaveFile: '" + p + "' had values that were not read (" + names + "); the original is kept at '" +
           p + ".original'";
  };
  const Case cases[] = {
      {"missing", nullptr, Result::Missing, 5, {7, 7, 7}, nullptr, false, {}},
      {"whole",
       R"({"currentRocketNo":2,"totalUnlockedList":[true,true,true],"upgrades":[1,2],"isNew":true})",
       Result::Loaded,
       2,
       {1, 2},
       nullptr,
       true,
       {}},
      {"fewer keys", R"({"currentRocketNo":2})", Result::Loaded, 2, {}, nullptr, true, {}},
      {"1 for a bool",
       R"({"currentRocketNo":2,"isNew":1})",
       Result::Repaired,
       2,
       {},
       ".original",
       true,
       {"Warning: JSON: field 'isNew' has wrong type", notRead("isNew")}},
      {"an int out of range",
       R"({"currentRocketNo":3000000000,"upgrades":[4]})",
       Result::Repaired,
       0,
       {4},
       ".original",
       true,
       {"Warning: JSON: field 'currentRocketNo' has wrong type", notRead("currentRocketNo")}},
      {"one bad list element",
       R"({"currentRocketNo":1,"upgrades":[1,"two",3]})",
       Result::Repaired,
       1,
       {},
       ".original",
       true,
       {"Warning: JSON: field 'upgrades' has wrong type", notRead("upgrades")}},
      {"an unknown key",
       R"({"currentRocketNo":1,"skin":4})",
       Result::Repaired,
       1,
       {},
       ".original",
       true,
       {notRead("unknown key skin")}},
      {"more array elements than kept",
       R"({"currentRocketNo":1,"best":[1,2,3]})",
       Result::Repaired,
       1,
       {},
       ".original",
       true,
       {notRead("extra elements of best")}},
      {"an array of the right length",
       R"({"currentRocketNo":1,"best":[1,2]})",
       Result::Loaded,
       1,
       {},
       nullptr,
       true,
       {}},
      {"not JSON",
       R"({"currentRocketNo":)",
       Result::Corrupt,
       5,
       {7, 7, 7},
       ".corrupt",
       false,
       {"Warning: File: moved unreadable '" + p + "' aside to '" + p + ".corrupt'"}},
      {"not an object",
       "[1,2]",
       Result::Corrupt,
       5,
       {7, 7, 7},
       ".corrupt",
       false,
       {"Warning: File: moved unreadable '" + p + "' aside to '" + p + ".corrupt'"}},
      {"nested too deep",
       nullptr,
       Result::Corrupt,
       5,
       {7, 7, 7},
       ".corrupt",
       false,
       {"Warning: File: moved unreadable '" + p + "' aside to '" + p + ".corrupt'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    std::string text = c.text ? c.text : "";
    if (std::string(c.name) == "nested too deep") text = "{\"upgrades\":" + std::string(100000, '[');
    if (!text.empty()) {
      ASSERT_TRUE(File::WriteAllText(path, text));
    }

    LogCapture log;
    Rocket r = SceneRecord();
    EXPECT_EQ(SaveFile(path).Load(r), c.result);
    EXPECT_EQ(r.currentRocketNo, c.rocketNo);
    EXPECT_EQ(r.upgrades, c.upgrades);
    EXPECT_EQ(File::Exists(path), c.fileStays);
    if (c.aside) {
      EXPECT_EQ(File::ReadAllText(path + c.aside), text);  // byte for byte as found
    }
    EXPECT_EQ(log.lines, c.log);
    if (c.result == Result::Repaired) {
      // Reading the same file again makes no second copy.
      EXPECT_EQ(SaveFile(path).Load(r), Result::Repaired);
      EXPECT_FALSE(File::Exists(path + ".original.1"));
    }
    EXPECT_TRUE(SaveFile(path).CanSave());
  }
}

TEST_F(SaveFileTest, ASaveWritesTheWholeRecordAndTracesIt) {
  std::vector<std::string> trace;
  eng::StorageTrace::SetSink([&](std::string_view line) { trace.emplace_back(line); });
  Rocket r = SceneRecord();
  ASSERT_TRUE(SaveFile(path).Save(r));
  const std::string text = File::ReadAllText(path);
  EXPECT_EQ(
      text,
      R"({"currentRocketNo":5,"totalUnlockedList":[true,false,false],"upgrades":[7,7,7],"isNew":false,"best":[0,0]})");
  EXPECT_EQ(trace, std::vector<std::string>{"save file=ArmoryRocket.json bytes=" + std::to_string(text.size())});
  Rocket back;
  eng::JsonValue document;
  EXPECT_EQ(SaveFile(path).Load(back, &document), Result::Loaded);
  EXPECT_EQ(eng::json::ToJson(back), text);
  EXPECT_EQ(document.size(), 5u);
  EXPECT_EQ(document["currentRocketNo"], 5);
}

// A file that is there but cannot be read is not corrupt: it stays as it is
// and that store is not written in this run.
TEST_F(SaveFileTest, AnUnreadableFileIsLeftAloneAndNotWrittenInThisRun) {
  ASSERT_TRUE(Directory::CreateDirectory(path));  // a folder where the file should be
  ASSERT_TRUE(File::WriteAllText(path + "/inside", "player's"));
  LogCapture log;
  Rocket r = SceneRecord();
  const SaveFile file(path);
  EXPECT_EQ(file.Load(r), Result::Unreadable);
  EXPECT_EQ(r.currentRocketNo, 5);
  EXPECT_FALSE(file.CanSave());
  EXPECT_FALSE(file.Save(r));
  EXPECT_EQ(File::ReadAllText(path + "/inside"), "player's");
  EXPECT_EQ(log.lines, std::vector<std::string>{"Error: SaveFile: cannot read '" + path +
                                                "': a folder, not a file; it is left as it is and will not be "
                                                "saved in this run"});
  EXPECT_TRUE(SaveFile(dir / "Other.json").Save(r));  // other stores still save
  SaveFile::BeginRun(false);                          // the next run tries again
  EXPECT_TRUE(file.CanSave());
}

// A file larger than any save the game writes is refused unread, like an
// unreadable one: left as it is, that store not written in this run. A file
// of exactly the limit is still read.
TEST_F(SaveFileTest, AFileOverTheSizeLimitIsRefusedUnread) {
  struct Case {
    const char* name;
    unsigned long long bytes;  // the file's size, padded with spaces after the record
    Result want;
  };
  const Case cases[] = {
      {"exactly the limit", SaveFile::kMaxBytes, Result::Loaded},
      {"one byte over", SaveFile::kMaxBytes + 1, Result::Unreadable},
      {"8 GB, sparse", 8ull << 30, Result::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string record = R"({"currentRocketNo":9})";
    ASSERT_TRUE(File::WriteAllText(path, record));
    if (c.bytes <= SaveFile::kMaxBytes) {
      ASSERT_TRUE(File::WriteAllText(path, record + std::string(c.bytes - record.size(), ' ')));
    } else {
      ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.bytes)), 0);  // a hole after the record
    }
    LogCapture log;
    Rocket r = SceneRecord();
    const SaveFile file(path);
    EXPECT_EQ(file.Load(r), c.want);
    EXPECT_EQ(r.currentRocketNo, c.want == Result::Loaded ? 9 : 5);
    EXPECT_EQ(file.CanSave(), c.want == Result::Loaded);
    if (c.want == Result::Unreadable) {
      EXPECT_FALSE(file.Save(r));
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(static_cast<unsigned long long>(st.st_size), c.bytes);  // untouched
      EXPECT_EQ(log.lines, std::vector<std::string>{"Error: SaveFile: cannot read '" + path + "': larger than " +
                                                    std::to_string(SaveFile::kMaxBytes) +
                                                    " bytes; it is left as it is and will not be saved in this run"});
    }
    SaveFile::BeginRun(false);
    std::filesystem::remove(path);
  }
}

// Permission denied, as a user other than the file's owner meets it. Run in
// a child as an unprivileged user when the tests run as root.
TEST_F(SaveFileTest, AFileWithoutReadPermissionIsLeftAlone) {
  ASSERT_TRUE(File::WriteAllText(path, R"({"currentRocketNo":9})"));
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
    eng::Debug::SetSink([](eng::LogType, std::string_view) {});
    Rocket r = SceneRecord();
    const SaveFile file(path);
    if (file.Load(r) != Result::Unreadable) _exit(1);
    if (r.currentRocketNo != 5 || file.Save(r)) _exit(2);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(File::ReadAllText(path), R"({"currentRocketNo":9})");
  EXPECT_FALSE(File::Exists(path + ".corrupt"));
}

// A read-only data folder: the files are read, nothing is written, nothing
// is moved.
TEST_F(SaveFileTest, ARunOnAReadOnlyFolderReadsAndWritesNothing) {
  ASSERT_TRUE(File::WriteAllText(path, R"({"currentRocketNo":2,"isNew":7})"));
  ASSERT_TRUE(File::WriteAllText(dir / "Bad.json", "{"));
  SaveFile::BeginRun(true);
  LogCapture log;
  Rocket r = SceneRecord();
  EXPECT_EQ(SaveFile(path).Load(r), Result::Repaired);
  EXPECT_EQ(r.currentRocketNo, 2);
  Rocket bad = SceneRecord();
  EXPECT_EQ(SaveFile(dir / "Bad.json").Load(bad), Result::Corrupt);
  EXPECT_FALSE(SaveFile(path).Save(r));
  EXPECT_FALSE(SaveFile(dir / "New.json").Save(r));
  EXPECT_EQ(eng::Directory::GetFiles(dir.path()),
            (std::vector<std::string>{dir / "ArmoryRocket.json", dir / "Bad.json"}));
  EXPECT_EQ(File::ReadAllText(path), R"({"currentRocketNo":2,"isNew":7})");
}

// A game killed at any moment of a save leaves a file that loads whole: the
// old record or the new one.
TEST_F(SaveFileTest, AGameKilledDuringSavesLeavesAWholeRecord) {
  Rocket first = SceneRecord();
  ASSERT_TRUE(SaveFile(path).Save(first));
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Rocket r = SceneRecord();
      r.upgrades.assign(20000, 0);
      for (int i = 1;; ++i) {
        r.currentRocketNo = i;
        r.upgrades.assign(20000, i);
        SaveFile(path).Save(r);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 997 * (round % 13)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    LogCapture log;
    Rocket back;
    ASSERT_EQ(SaveFile(path).Load(back), Result::Loaded) << "round " << round;
    if (back.currentRocketNo != 5) {
      EXPECT_EQ(back.upgrades, std::vector<int>(20000, back.currentRocketNo)) << "round " << round;
    }
    EXPECT_TRUE(log.lines.empty());
  }
  File::RemoveStaleTemporaries(dir.path());
  EXPECT_EQ(eng::Directory::GetFiles(dir.path()), std::vector<std::string>{path});
}

}  // namespace
}  // namespace storage_savefile_test
