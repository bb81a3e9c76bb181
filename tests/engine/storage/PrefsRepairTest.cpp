// Preferences the store repairs without losing the player's values: a stray
// journal, rows of the wrong type copied aside before they are replaced, a
// database locked at start (waited for, never replaced by defaults), one that
// cannot be written (read, nothing saved), and the causes the messages name.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/storage/DiskFault.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqlConnection.h"
#include "tests/support/TempFolder.h"

namespace storage_prefs_repair_test {
namespace {

using eng::File;
using eng::PrefsStore;
using test_support::LogCapture;
using test_support::TempFolder;

using Connection = test_support::SqlConnection;

std::string Bytes(const std::string& path) {
  std::string text;
  return File::TryReadAllText(path, text) ? text : std::string("<none>");
}

// A journal that is not the database's own is set aside alone; the database
// is set aside too only when it fails its own checks without the journal.
TEST(PrefsRepair, AStrayJournalIsSetAsideAloneFirst) {
  struct Case {
    const char* name;
    bool databaseSound;
  };
  for (const Case c :
       {Case{"our database, another one's journal", true}, Case{"a damaged database with a journal", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    PrefsStore::OpenFile(path)->SetInt("levelNoPref", 40);  // folded back and closed
    if (!c.databaseSound) {
      ASSERT_TRUE(File::WriteAllText(path, std::string(4096, 'g')));
    }
    {
      // Another of our databases, its last write only in its journal.
      auto other = PrefsStore::OpenFile(dir / "other.sqlite3");
      other->SetInt("levelNoPref", 1);
      std::filesystem::copy_file(dir / "other.sqlite3-wal", path + "-wal");
    }
    const std::string db = Bytes(path), wal = Bytes(path + "-wal");

    LogCapture log;
    {
      auto store = PrefsStore::OpenFile(path);
      EXPECT_TRUE(store->HasDatabase());
      EXPECT_EQ(store->GetInt("levelNoPref", -1), c.databaseSound ? 40 : -1);
      store->SetInt("a", 5);
    }
    EXPECT_EQ(Bytes(path + "-wal.corrupt"), wal);  // the journal as found
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("Warning: Prefs: cannot read '" + path + "': ", 0), 0u) << log.lines[0];
    EXPECT_EQ(log.lines[1], "Warning: File: moved unreadable '" + path + "-wal' aside to '" + path + "-wal.corrupt'");
    if (c.databaseSound) {
      EXPECT_FALSE(File::Exists(path + ".corrupt"));
      EXPECT_EQ(log.lines.size(), 3u);  // with its index file, "-shm"
      if (log.lines.size() > 2) {
        EXPECT_EQ(log.lines[2],
                  "Warning: File: moved unreadable '" + path + "-shm' aside to '" + path + "-shm.corrupt'");
      }
    } else {
      EXPECT_EQ(Bytes(path + ".corrupt"), db);  // then the database, byte for byte
    }
    auto again = PrefsStore::OpenFile(path);
    EXPECT_EQ(again->GetInt("a"), 5);
    EXPECT_EQ(again->GetInt("levelNoPref", -1), c.databaseSound ? 40 : -1);
  }
}

// A row not in the store's own form is read by what it holds where that is
// certain, and copied aside (key, type, value) before anything replaces it.
TEST(PrefsRepair, WrongTypeRowsAreReadAndCopiedAsideBeforeTheyAreReplaced) {
  struct Case {
    const char* name;
    const char* insert;  // the row as another writer left it
    int read;            // GetInt("cashPref", -1)
    const char* aside;   // the row kept aside after the game writes an int over it; "" none
  };
  const Case cases[] = {
      {"our own int", "INSERT INTO prefs VALUES('cashPref', 'int', 1234)", 1234, ""},
      {"a float of 1234.0 in our form", "INSERT INTO prefs VALUES('cashPref', 'float', 1150959616)", 1234,
       "cashPref float 1150959616 replaced by an int"},
      {"a float of 1234.0 as a real", "INSERT INTO prefs VALUES('cashPref', 'float', 1234.0)", 1234,
       "cashPref float 1234.0 replaced by an int"},
      {"text of 1234.0", "INSERT INTO prefs VALUES('cashPref', 'string', '1234.0')", 1234,
       "cashPref string 1234.0 replaced by an int"},
      {"an int kept as text", "INSERT INTO prefs VALUES('cashPref', 'int', '1234.0')", 1234,
       "cashPref int 1234.0 replaced by an int"},
      {"an unknown type name, a whole number", "INSERT INTO prefs VALUES('cashPref', 'long', 1234)", 1234,
       "cashPref long 1234 replaced by an int"},
      {"an unknown type name, text", "INSERT INTO prefs VALUES('cashPref', 'decimal', '1234.0')", 1234,
       "cashPref decimal 1234.0 replaced by an int"},
      {"a float with a fraction", "INSERT INTO prefs VALUES('cashPref', 'float', 1150963712)", -1,
       "cashPref float 1150963712 replaced by an int"},
      {"a number beyond the int range", "INSERT INTO prefs VALUES('cashPref', 'int', 9000000000)", -1,
       "cashPref int 9000000000 replaced by an int"},
      {"an unknown type name, a picture", "INSERT INTO prefs VALUES('cashPref', 'image', x'00')", -1,
       "cashPref image \x01 replaced by an int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    PrefsStore::OpenFile(path)->SetInt("good", 1);
    Connection(path).Exec(c.insert);
    {
      auto store = PrefsStore::OpenFile(path);
      EXPECT_EQ(store->GetInt("cashPref", -1), c.read);
      store->SetInt("good", 2);  // other keys leave the row alone
      EXPECT_TRUE(Connection(path).Rows("SELECT key FROM prefs_aside").empty());
      store->SetInt("cashPref", 1334);
      store->SetInt("cashPref", 1434);  // the row as found is kept once
    }
    Connection check(path);
    EXPECT_EQ(check.Rows("SELECT type, value FROM prefs WHERE key = 'cashPref'"), std::vector<std::string>{"int 1434"});
    const auto aside = check.Rows(
        "SELECT key, type, CASE typeof(value) WHEN 'blob' THEN char(1) ELSE value END, "
        "reason FROM prefs_aside");
    if (*c.aside)
      EXPECT_EQ(aside, std::vector<std::string>{c.aside});
    else
      EXPECT_TRUE(aside.empty());
  }
}

// A deleted row of a foreign form and a row the game repairs are kept aside
// too; KeepAside on a key without a row does nothing.
TEST(PrefsRepair, KeepAsideCopiesTheStoredRowOnce) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  PrefsStore::OpenFile(path)->SetInt("cashPref", -50);
  Connection(path).Exec("INSERT INTO prefs VALUES('odd', 'long', 7)");
  {
    auto store = PrefsStore::OpenFile(path);
    store->KeepAside("cashPref", "negative balance read as 0");
    store->KeepAside("cashPref", "negative balance read as 0");
    store->KeepAside("missing", "nothing");
    store->SetInt("cashPref", 0);
    store->DeleteKey("odd");
  }
  EXPECT_EQ(Connection(path).Rows("SELECT key, type, value, reason FROM prefs_aside ORDER BY key"),
            (std::vector<std::string>{"cashPref int -50 negative balance read as 0", "odd long 7 deleted"}));
}

// Another program holding the database at start: the store reads nothing and
// waits; each attempt never waits; once free, every value is read and writes
// made meanwhile land on top.
TEST(PrefsRepair, ADatabaseLockedAtOpenIsWaitedForNeverReplacedByDefaults) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  {
    auto store = PrefsStore::OpenFile(path);
    store->SetInt("levelNoPref", 40);
    store->SetInt("cashPref", 900);
  }
  LogCapture log;
  auto other = std::make_unique<Connection>(path);
  other->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value WHERE key = 'x';");
  auto store = PrefsStore::OpenFile(path);
  EXPECT_TRUE(store->WaitingForDatabase());
  EXPECT_FALSE(store->HasDatabase());
  store->SetInt("cashPref", 1000);  // a write while waiting
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(store->TryOpenAgain());
  other.reset();
  EXPECT_TRUE(store->TryOpenAgain());
  EXPECT_FALSE(store->WaitingForDatabase());
  EXPECT_TRUE(store->HasDatabase());
  EXPECT_EQ(store->GetInt("levelNoPref"), 40);
  EXPECT_EQ(store->GetInt("cashPref"), 1000);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "Warning: Prefs: '" + path +
                               "' is locked by another program; the game waits for it before reading the player's "
                               "progress",
                           "Log: Prefs: '" + path + "' is free again; the player's progress is read"}));
  store.reset();
  auto again = PrefsStore::OpenFile(path);
  EXPECT_EQ(again->GetInt("levelNoPref"), 40);
  EXPECT_EQ(again->GetInt("cashPref"), 1000);
}

// The engine starts the game only once the preferences are read.
TEST(PrefsRepair, TheEngineStartsTheGameOnceALockedDatabaseIsRead) {
  TempFolder root;
  eng::PrefsStore::OpenFile(root / "prefs.sqlite3")->SetInt("levelNoPref", 12);
  auto other = std::make_unique<Connection>(root / "prefs.sqlite3");
  other->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value WHERE key = 'x';");
  eng::Engine engine;
  eng::EngineConfig cfg;
  cfg.dataRoot = root.path();
  cfg.loadBootScene = false;
  ASSERT_TRUE(engine.Boot(cfg));
  for (int f = 0; f < 60; ++f) engine.Frame(1.f / 60);
  EXPECT_TRUE(engine.waitingForPlayerData());
  other.reset();
  for (int f = 0; f < 15 && engine.waitingForPlayerData(); ++f) engine.Frame(1.f / 60);
  EXPECT_FALSE(engine.waitingForPlayerData());
  EXPECT_EQ(eng::Prefs::GetInt("levelNoPref"), 12);
}

// A database that was read but cannot take a write (here: no byte may be
// written, as on a full disk) is read as it stands and says why nothing is
// saved; the file is not touched.
TEST(PrefsRepair, ADatabaseThatCannotBeWrittenIsReadAndSaysWhy) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  PrefsStore::OpenFile(path)->SetInt("levelNoPref", 9);
  std::filesystem::remove(path + "-shm");
  const std::string before = Bytes(path);
  LogCapture log;
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit none = limit;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  bool readOnly = false, hasDatabase = true;
  int level = -1;
  {
    auto store = PrefsStore::OpenFile(path);
    readOnly = store->IsReadOnly();
    hasDatabase = store->HasDatabase();
    level = store->GetInt("levelNoPref", -1);
    store->SetInt("levelNoPref", 10);
  }
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(level, 9);
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(hasDatabase);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("Warning: Prefs: '" + path + "' cannot be written (", 0), 0u) << log.lines[0];
  EXPECT_NE(log.lines[0].find("); preferences changed in this run will not be saved"), std::string::npos);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("levelNoPref"), 9);
}

// A database the player may not read is left as it is: the run keeps its
// preferences in memory, saves none, and says why. Run in a child as an
// unprivileged user when the tests run as root (root may read anything).
TEST(PrefsRepair, AnUnreadableDatabaseIsLeftAloneAndTheMessageSaysWhy) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  PrefsStore::OpenFile(path)->SetInt("levelNoPref", 9);
  const std::string before = Bytes(path);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
    std::vector<std::string> lines;
    eng::Debug::SetSink([&](eng::LogType, std::string_view m) { lines.emplace_back(m); });
    auto store = PrefsStore::OpenFile(path);
    if (store->HasDatabase() || store->WaitingForDatabase()) _exit(1);
    store->SetInt("levelNoPref", 10);
    store.reset();
    if (lines.size() != 1 || lines[0].rfind("Prefs: cannot open '" + path + "': ", 0) != 0) _exit(2);
    if (lines[0].find("(permission denied); keeping preferences in memory only") == std::string::npos) _exit(3);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("levelNoPref"), 9);
}

// The causes the messages name, from what the file system reports.
TEST(PrefsRepair, DiskFaultsAreNamed) {
  using Facts = eng::DiskFault::Facts;
  const auto facts = [](bool ro, bool may, unsigned long long blocks, unsigned long long inodes) {
    Facts f;
    f.known = true;
    f.readOnlyMount = ro;
    f.mayWrite = may;
    f.freeBlocks = blocks;
    f.freeInodes = inodes;
    return f;
  };
  struct Case {
    const char* name;
    Facts f;
    int err;
    const char* want;
  };
  Facts uncounted = facts(false, true, 100, 0);
  uncounted.inodesCounted = false;
  const Case cases[] = {
      {"nothing wrong", facts(false, true, 100, 100), 0, ""},
      {"one block and one inode left", facts(false, true, 1, 1), 0, ""},
      {"a full disk", facts(false, true, 0, 100), ENOSPC, "the disk is full"},
      {"a full disk, seen only in the error", facts(false, true, 5, 100), ENOSPC, "the disk is full"},
      {"no free inodes", facts(false, true, 100, 0), ENOSPC, "no free inodes are left on the disk"},
      {"no inode count at all", uncounted, 0, ""},
      {"a read-only mount", facts(true, false, 100, 100), EROFS, "the file system is read-only"},
      {"a folder the process may not write", facts(false, false, 100, 100), EACCES, "permission denied"},
      {"a quota", facts(false, true, 100, 100), EDQUOT, "the disk quota is used up"},
      {"another error", facts(false, true, 100, 100), EIO, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::DiskFault::Describe(c.f, c.err), c.want) << c.name;
  EXPECT_EQ(eng::DiskFault::Explain("/nonexistent-folder-of-the-test", EIO), std::string(strerror(EIO)));
}

}  // namespace
}  // namespace storage_prefs_repair_test
