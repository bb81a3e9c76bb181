// Preferences under faults: foreign and mismatched databases, a database
// locked by another program, a read-only folder, values stored under another
// type, and a process killed while it writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTrace.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqlConnection.h"
#include "tests/support/TempFolder.h"

namespace storage_prefs_faults_test {
namespace {

using eng::File;
using eng::PrefsStore;
using test_support::LogCapture;
using test_support::TempFolder;

// A connection of "another program", kept open for the test's length.
using OtherProgram = test_support::SqlConnection;

std::string Bytes(const std::string& path) {
  std::string text;
  return File::TryReadAllText(path, text) ? text : std::string("<none>");
}

// Copies a database with its journal files as they are at this moment.
void Snapshot(const std::string& from, const std::string& to) {
  for (const char* side : {"", "-wal"})
    if (std::filesystem::exists(from + side))
      std::filesystem::copy_file(from + side, to + side, std::filesystem::copy_options::overwrite_existing);
}

// Foreign files are set aside before anything writes to them, with their
// journal, byte for byte.
TEST(PrefsFaults, AForeignOrMismatchedDatabaseIsSetAsideUnchanged) {
  struct Case {
    const char* name;
    void (*make)(const TempFolder& dir, const std::string& path);
    const char* reason;
  };
  const Case cases[] = {
      {"another program's database",
       [](const TempFolder&, const std::string& p) {
         OtherProgram other(p);
         other.Exec("CREATE TABLE scores(name, points); INSERT INTO scores VALUES('ann', 3);");
       },
       "not a preferences database"},
      {"another program's database in WAL mode, journal not folded back",
       [](const TempFolder& dir, const std::string& p) {
         const std::string live = dir / "live.db";
         {
           OtherProgram other(live);
           other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE scores(name, points);");
           sqlite3_db_config(other.db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
           other.Exec("INSERT INTO scores VALUES('ann', 3);");
           Snapshot(live, p);
         }
       },
       "not a preferences database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    c.make(dir, path);
    const std::string db = Bytes(path), wal = Bytes(path + "-wal");

    LogCapture log;
    {
      auto store = PrefsStore::OpenFile(path);
      EXPECT_TRUE(store->HasDatabase());
      EXPECT_FALSE(store->HasKey("levelNoPref"));
      store->SetInt("a", 5);
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("Warning: Prefs: cannot read '" + path + "': ", 0), 0u) << log.lines[0];
    if (c.reason) {
      EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(Bytes(path + ".corrupt"), db);
    EXPECT_EQ(Bytes(path + ".corrupt-wal"), wal);
    EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("a"), 5);
  }
}

// An empty file (a new database) and one of ours with a live journal are
// taken as they are.
TEST(PrefsFaults, OurOwnDatabaseWithItsJournalIsKept) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  ASSERT_TRUE(File::WriteAllText(path, ""));
  {
    auto store = PrefsStore::OpenFile(path);
    store->SetInt("levelNoPref", 3);
    Snapshot(path, dir / "crashed.sqlite3");  // as a crash would leave it: the value only in the journal
  }
  LogCapture log;
  auto store = PrefsStore::OpenFile(dir / "crashed.sqlite3");
  EXPECT_EQ(store->GetInt("levelNoPref"), 3);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Writes never wait for another program's lock; they are queued, retried,
// and nothing written before is lost.
TEST(PrefsFaults, ALockedDatabaseQueuesWritesWithoutWaiting) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  auto store = PrefsStore::OpenFile(path);
  store->SetInt("before", 1);
  LogCapture log;
  {
    OtherProgram other(path);
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("levelNoPref", 2);
    store->SetInt("levelNoPref", 3);  // replaces the queued write
    store->SetString("name", "x");
    store->DeleteKey("before");
    EXPECT_EQ(store->PendingWrites(), 3u);
    EXPECT_EQ(store->GetInt("levelNoPref"), 3);  // readers see every write at once
    store->RetryPending();
    store->Save();
    EXPECT_EQ(store->PendingWrites(), 3u);
    other.Exec("COMMIT");
  }
  EXPECT_EQ(log.lines, std::vector<std::string>{"Warning: Prefs: '" + path +
                                                "' is locked by another program; writes are kept and retried"});
  store->Save();
  EXPECT_EQ(store->PendingWrites(), 0u);
  auto again = PrefsStore::OpenFile(path);
  EXPECT_EQ(again->GetInt("levelNoPref"), 3);
  EXPECT_EQ(again->GetString("name"), "x");
  EXPECT_FALSE(again->HasKey("before"));
}

// The store's last attempt at closing saves what the lock held back.
TEST(PrefsFaults, QueuedWritesAreSavedWhenTheStoreCloses) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  auto store = PrefsStore::OpenFile(path);
  LogCapture log;
  {
    OtherProgram other(path);
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("levelNoPref", 7);
    other.Exec("COMMIT");
  }
  store.reset();
  EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("levelNoPref"), 7);
}

// Rows stored under another type: text holding a number is read through the
// conversion; other rows are logged and left in the database until the game
// sets the key.
TEST(PrefsFaults, RowsOfAnotherTypeAreConvertedOrLeftAlone) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  PrefsStore::OpenFile(path)->SetInt("good", 1);
  {
    OtherProgram other(path);
    other.Exec(
        "INSERT INTO prefs VALUES('levelNoPref', 'int', '12'); "
        "INSERT INTO prefs VALUES('volume', 'float', '0.5'); "
        "INSERT INTO prefs VALUES('picture', 'image', x'00'); "
        "INSERT INTO prefs VALUES('kept', 'int', 'twelve');");
  }
  {
    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("levelNoPref"), 12);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Warning: Prefs: skipped unreadable entry 'kept'",
                                                   "Warning: Prefs: skipped unreadable entry 'picture'"}));
    store->SetInt("good", 2);  // other writes leave those rows alone
    store->SetInt("kept", 4);  // a write of the key on purpose replaces it
  }
  OtherProgram other(path);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other.db(), "SELECT key, type, quote(value) FROM prefs ORDER BY key", -1, &st, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
  }
  sqlite3_finalize(st);
  EXPECT_EQ(rows, (std::vector<std::string>{"good int 2", "kept int 4", "levelNoPref int '12'", "picture image X'00'",
                                            "volume float '0.5'"}));
}

// A read-only database is read, said once to be read-only, and kept in
// memory; the file is not touched. Run in a child as an unprivileged user
// when the tests run as root (root may write anywhere).
TEST(PrefsFaults, AReadOnlyDatabaseIsReadAndNeverWritten) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  PrefsStore::OpenFile(path)->SetInt("levelNoPref", 9);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string before = Bytes(path);
  for (bool openedReadOnly : {false, true}) {
    SCOPED_TRACE(openedReadOnly ? "opened read-only" : "found read-only");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
      std::vector<std::string> lines;
      eng::Debug::SetSink([&](eng::LogType, std::string_view m) { lines.emplace_back(m); });
      auto store = PrefsStore::OpenFile(path, openedReadOnly);
      if (store->GetInt("levelNoPref") != 9) _exit(1);
      if (!store->IsReadOnly() || store->HasDatabase()) _exit(2);
      store->SetInt("levelNoPref", 10);
      if (store->GetInt("levelNoPref") != 10) _exit(3);
      store.reset();
      // Opened as asked, it says why the folder takes no writes.
      const std::string why = openedReadOnly ? "' is read-only;" : "' cannot be written (permission denied);";
      if (lines !=
          std::vector<std::string>{"Prefs: '" + path + why + " preferences changed in this run will not be saved"})
        _exit(4);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("levelNoPref"), 9);
}

TEST(PrefsFaults, EachSetIsTraced) {
  std::vector<std::string> trace;
  eng::StorageTrace::SetSink([&](std::string_view line) { trace.emplace_back(line); });
  auto store = PrefsStore::OpenInMemory();
  store->SetInt("levelNoPref", 3);
  store->SetFloat("volume", 0.5f);
  store->SetString("name", "two\nlines");
  eng::StorageTrace::SetSink({});
  store->SetInt("untraced", 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"pref levelNoPref=3", "pref volume=0.5", "pref name=two\\nlines"}));
}

// A process killed at any moment of a burst of writes leaves a sound
// database holding every write that returned before the kill.
TEST(PrefsFaults, AProcessKilledDuringWritesLosesNothingThatReturned) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  for (int round = 0; round < 25; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      auto* store = PrefsStore::OpenFile(path).release();  // never closed
      for (int i = 1;; ++i) {
        store->SetInt("counter", i);
        store->SetString("text" + std::to_string(i % 50), std::string(200, 'x'));
        if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
      }
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + 1531 * (round % 7)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    int last = 0, i = 0;
    while (::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) last = i;
    ::close(fds[0]);
    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_GE(store->GetInt("counter"), last) << "round " << round;
    EXPECT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines.front();
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
  }
}

}  // namespace
}  // namespace storage_prefs_faults_test
