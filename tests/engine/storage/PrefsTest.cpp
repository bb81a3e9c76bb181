/*
 * Exercises the preferences layer at two levels: static calls through Prefs, and PrefsStore
 * objects opened in memory or on an SQLite file. The facade tests install a store with Prefs::Use,
 * while the test keeps ownership of it. The on-disk tests mostly follow one path: a store writes
 * inside a scope and closes on leaving it, then a second store on the same path shows what reached
 * the file. Raw SQLite calls supply rows and files that a store would not write itself. Expected
 * log lines are compared as text, so the wording of a warning is part of what is fixed here.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/FloatBits.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace storage_prefs_test {
namespace {

using eng::File;
using eng::Prefs;
using eng::PrefsStore;
using test_support::LogCapture;
using test_support::TempFolder;

// Floats are compared by bit pattern where the exact value matters: with ==, -0.f equals 0.f and a
// NaN does not even equal itself.
std::uint32_t Bits(float f) { return test_support::FloatBits::Of(f); }
float FromBits(std::uint32_t u) { return test_support::FloatBits::ToFloat(u); }

// Runs SQL over a connection of its own, behind the store's back. Callers use it while no store is
// open on the file, so the next OpenFile meets the change as found on disk. A failed ASSERT in
// here returns from this helper only; the calling test goes on.
void Exec(const std::string& dbPath, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The facade over an installed in-memory store, as the test world sets it up.
class PrefsFacade : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Use(store.get()); }
  // Runs before the fixture's members are destroyed, so the facade lets go of the raw pointer
  // while the store still exists.
  void TearDown() override { Prefs::Use(nullptr); }
  // Initialised when the fixture is constructed, before SetUp, and gtest builds a new fixture for
  // each test, so no keys carry over from one test to the next.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

TEST_F(PrefsFacade, AbsentKeysGiveTheDefault) {
  EXPECT_EQ(Prefs::GetInt("levelNoPref"), 0);
  EXPECT_EQ(Prefs::GetInt("levelNoPref", 1), 1);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.f);
  EXPECT_EQ(Prefs::GetFloat("volume", 0.75f), 0.75f);
  EXPECT_EQ(Prefs::GetString("IapMainIconID"), "");
  EXPECT_EQ(Prefs::GetString("IapMainIconID", "none"), "none");
  // Reading with a default must not create the key.
  EXPECT_FALSE(Prefs::HasKey("levelNoPref"));
}

TEST_F(PrefsFacade, WritesAreVisibleAtOnceAndKeysAreExact) {
  Prefs::SetInt("cashPref", 250);
  Prefs::SetString("IapMainIconID", "offer_3");
  Prefs::SetFloat("sens", 0.1f);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 250);
  EXPECT_EQ(Prefs::GetString("IapMainIconID"), "offer_3");
  EXPECT_EQ(Bits(Prefs::GetFloat("sens")), Bits(0.1f));
  // Neither a different case nor a trailing space may match the stored key.
  EXPECT_FALSE(Prefs::HasKey("CashPref"));
  EXPECT_FALSE(Prefs::HasKey("cashPref "));
  EXPECT_EQ(store->GetInt("cashPref"), 250);  // the facade writes to the installed store
}

// A key holds one typed value: a Get of another type gives the default, a Set
// of another type replaces it, HasKey does not care.
// A key read under another type than it holds: text holding a number
// converts; every other mismatch gives the default, says so once per key and
// leaves the value as it is.
TEST_F(PrefsFacade, TypeRules) {
  // The three expected reads are made with the defaults -1, -1.f and "d", so those values in a row
  // mean that the stored value has no form in the type asked for. The log lists the lines in the
  // order of the reads: int, float, string.
  struct Case {
    const char* name;
    void (*set)();
    int asInt;
    float asFloat;
    const char* asString;
    std::vector<std::string> log;
  };
  // The range rows sit on the edges of int. 2147483648.f is 2^31, one more than INT_MAX, so the
  // int read gives -1; -2147483648.f is exactly INT_MIN and converts. Text follows the same rule:
  // "1234.0" reads as 1234, while "2147483648.0" is a valid float but too large for an int.
  const Case cases[] = {
      {"int",
       [] { Prefs::SetInt("k", 7); },
       7,
       -1.f,
       "d",
       {"Warning: Prefs: 'k' holds an int, not a float; the default is used",
        "Warning: Prefs: 'k' holds an int, not a string; the default is used"}},
      {"int as text", [] { Prefs::SetString("k", "7"); }, 7, 7.f, "7", {}},
      {"fraction as text",
       [] { Prefs::SetString("k", "0.5"); },
       -1,
       0.5f,
       "0.5",
       {"Warning: Prefs: 'k' holds a string, not an int; the default is used"}},
      {"words",
       [] { Prefs::SetString("k", "seven"); },
       -1,
       -1.f,
       "seven",
       {"Warning: Prefs: 'k' holds a string, not an int; the default is used",
        "Warning: Prefs: 'k' holds a string, not a float; the default is used"}},
      {"whole float",
       [] { Prefs::SetFloat("k", 7.f); },
       7,
       7.f,
       "d",
       {"Warning: Prefs: 'k' holds a float, not a string; the default is used"}},
      {"whole number as text with a fraction of zero",
       [] { Prefs::SetString("k", "1234.0"); },
       1234,
       1234.f,
       "1234.0",
       {}},
      {"float with a fraction",
       [] { Prefs::SetFloat("k", 7.5f); },
       -1,
       7.5f,
       "d",
       {"Warning: Prefs: 'k' holds a float, not an int; the default is used",
        "Warning: Prefs: 'k' holds a float, not a string; the default is used"}},
      {"float beyond the int range",
       [] { Prefs::SetFloat("k", 3.4e38f); },
       -1,
       3.4e38f,
       "d",
       {"Warning: Prefs: 'k' holds a float, not an int; the default is used",
        "Warning: Prefs: 'k' holds a float, not a string; the default is used"}},
      {"float at the int range's top (2^31)",
       [] { Prefs::SetFloat("k", 2147483648.f); },
       -1,
       2147483648.f,
       "d",
       {"Warning: Prefs: 'k' holds a float, not an int; the default is used",
        "Warning: Prefs: 'k' holds a float, not a string; the default is used"}},
      {"float at the int range's bottom",
       [] { Prefs::SetFloat("k", -2147483648.f); },
       INT_MIN,
       -2147483648.f,
       "d",
       {"Warning: Prefs: 'k' holds a float, not a string; the default is used"}},
      {"text beyond the int range",
       [] { Prefs::SetString("k", "2147483648.0"); },
       -1,
       2147483648.f,
       "2147483648.0",
       {"Warning: Prefs: 'k' holds a string, not an int; the default is used"}},
  };
  // All rows use the key "k" in one store, so each Set replaces the value of the row before.
  // Neighbouring rows expect the same warning again, for example the float rows that have no int
  // form, so a new Set has to let a warning be given anew.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    // Created after the Set, so it holds only what the reads say.
    LogCapture log;
    // The second round must return the same values and add no lines. Warnings count per type asked
    // for: one key can give one line for int and another for float, but not the same line twice.
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(Prefs::GetInt("k", -1), c.asInt);
      EXPECT_EQ(Prefs::GetFloat("k", -1.f), c.asFloat);
      EXPECT_EQ(Prefs::GetString("k", "d"), c.asString);
    }
    EXPECT_TRUE(Prefs::HasKey("k"));
    EXPECT_EQ(log.lines, c.log);
  }
}

TEST_F(PrefsFacade, DeleteKeyAndDeleteAll) {
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 2);
  Prefs::SetString("c", "3");
  Prefs::DeleteKey("a");
  // Deleting a key that does not exist must leave the other keys alone, as the check on "b" shows.
  Prefs::DeleteKey("never set");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a", 9), 9);
  EXPECT_TRUE(Prefs::HasKey("b"));
  Prefs::DeleteAll();
  // Saving after the deletion must not bring anything back.
  Prefs::Save();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST(PrefsStoreMemory, InMemoryStoresAreSeparate) {
  auto a = PrefsStore::OpenInMemory();
  auto b = PrefsStore::OpenInMemory();
  EXPECT_TRUE(a->HasDatabase());
  a->SetInt("x", 1);
  EXPECT_FALSE(b->HasKey("x"));
}

// Without an installed store the facade keeps values for this process only; a
// store destroyed while installed hands the facade back to that map.
TEST(PrefsWithoutStore, ProcessLocalValues) {
  // There is no fixture here, so the test itself clears whatever store might be installed.
  Prefs::Use(nullptr);
  Prefs::SetInt("storage_test.local", 5);
  EXPECT_EQ(Prefs::GetInt("storage_test.local"), 5);
  {
    // The store goes out of scope while still installed, on purpose: its destruction, not a call
    // to Use(nullptr), has to detach it from the facade.
    auto store = PrefsStore::OpenInMemory();
    Prefs::Use(store.get());
    EXPECT_FALSE(Prefs::HasKey("storage_test.local"));
    // Goes to the installed store only; the process-local map must still hold 5 once the store is
    // gone.
    Prefs::SetInt("storage_test.local", 6);
  }
  EXPECT_FALSE(Prefs::IsInstalled(nullptr));
  EXPECT_EQ(Prefs::GetInt("storage_test.local"), 5);
  // The process-local map outlives this test, so the key is removed for the tests that run later
  // in the same process.
  Prefs::DeleteKey("storage_test.local");
}

// ---- on disk ---------------------------------------------------------------------

TEST(PrefsStoreFile, ANewStoreOnTheSameFileReadsEveryValue) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  // Values that a detour through text or an ordinary comparison easily loses: the sign of zero,
  // the smallest denormal, infinity and the payload bits of a NaN. The read-back below therefore
  // compares bits.
  const float floats[] = {0.1f,
                          -0.f,
                          FLT_MAX,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          FromBits(0x7fc01234u)};  // a NaN with payload
  // The explicit length of 40 keeps the embedded NUL and the "end" after it. Built from the bare
  // literal, the string would stop after 36 characters, and the test would not notice a key or
  // value cut at a NUL.
  const std::string odd = std::string("it's \"quoted\"; DROP TABLE prefs; --\n\0end", 40);
  {
    auto store = PrefsStore::OpenFile(path);
    ASSERT_TRUE(store->HasDatabase());
    store->SetInt("levelNoPref", 12);
    store->SetInt("min", std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    // Far beyond the int range, and with more digits than a double can hold exactly, so it must
    // stay text all the way.
    store->SetString("ticks", "638412345678901234");
    store->SetString(odd, odd);  // keys and values are data, not SQL
    store->SetString("empty", "");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    // The key changes its type within one session; the reopened store must see only the later
    // string.
    store->SetInt("retyped", 1);
    store->SetString("retyped", "now text");
  }
  // Starts after the first store is closed, so the check for an empty log covers the reopening and
  // the reads that match their type.
  LogCapture log;
  auto again = PrefsStore::OpenFile(path);
  EXPECT_EQ(again->GetInt("levelNoPref"), 12);
  EXPECT_EQ(again->GetInt("min"), std::numeric_limits<int>::min());
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(Bits(again->GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
  EXPECT_EQ(again->GetString("ticks"), "638412345678901234");
  EXPECT_EQ(again->GetString(odd), odd);
  EXPECT_TRUE(again->HasKey("empty"));
  EXPECT_FALSE(again->HasKey("gone"));
  EXPECT_EQ(again->GetString("retyped"), "now text");
  EXPECT_TRUE(log.lines.empty());
  // Text that is not a number has no int form: the default, said once.
  EXPECT_EQ(again->GetInt("retyped", -1), -1);
  EXPECT_EQ(again->GetInt("retyped", -1), -1);
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"Warning: Prefs: 'retyped' holds a string, not an int; the default is used"});
}

TEST(PrefsStoreFile, DeleteAllIsDurable) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  {
    auto store = PrefsStore::OpenFile(path);
    store->SetInt("a", 1);
    store->SetString("b", "2");
    store->DeleteAll();
    // A write that follows DeleteAll in the same session must survive it, so the order of the two
    // has to hold on disk as well.
    store->SetInt("after", 3);
  }
  auto again = PrefsStore::OpenFile(path);
  EXPECT_FALSE(again->HasKey("a"));
  EXPECT_FALSE(again->HasKey("b"));
  EXPECT_EQ(again->GetInt("after"), 3);
}

// Bytes in the database's journal: what a write adds before the journal is
// folded back into the database.
std::uintmax_t JournalBytes(const std::string& dbPath) {
  // The error_code overload reports a missing journal instead of throwing, and that counts as 0
  // bytes. SQLite normally removes the journal when the last connection closes, so sizes are only
  // comparable while the store stays open.
  std::error_code ec;
  const auto n = std::filesystem::file_size(dbPath + "-wal", ec);
  return ec ? 0 : n;
}

// A Set of the value (and type) the key's row already holds writes nothing;
// any other value, type or row form is written, and every value reads back.
TEST(PrefsStoreFile, ASetOfTheStoredValueWritesNothing) {
  using Step = void (*)(PrefsStore&);
  struct Case {
    const char* name;
    Step seed;
    const char* externalSql;  // run on the file after seeding, or null
    Step set;
    // Whether the Set must make the journal grow.
    bool writes;
    char read;  // 'i', 'f' or 's': how the key is read back
  };
  // Sameness here means type, bits and stored form, not ==. Minus zero over zero must be written
  // although the two compare equal, while a NaN over the same NaN must not be, although they
  // compare unequal. The text '12' in an int row and the blob x'6162', the bytes of "ab", hold the
  // right content in the wrong form, so the Set has to rewrite them. Zero and the empty string
  // must count as stored values, not as absent ones.
  const Case cases[] = {
      {"same int", [](PrefsStore& s) { s.SetInt("k", 12); }, nullptr, [](PrefsStore& s) { s.SetInt("k", 12); }, false,
       'i'},
      {"other int", [](PrefsStore& s) { s.SetInt("k", 12); }, nullptr, [](PrefsStore& s) { s.SetInt("k", 13); }, true,
       'i'},
      {"zero int", [](PrefsStore& s) { s.SetInt("k", 0); }, nullptr, [](PrefsStore& s) { s.SetInt("k", 0); }, false,
       'i'},
      {"same float", [](PrefsStore& s) { s.SetFloat("k", 0.1f); }, nullptr,
       [](PrefsStore& s) { s.SetFloat("k", 0.1f); }, false, 'f'},
      {"minus zero over zero", [](PrefsStore& s) { s.SetFloat("k", 0.f); }, nullptr,
       [](PrefsStore& s) { s.SetFloat("k", -0.f); }, true, 'f'},
      {"same NaN", [](PrefsStore& s) { s.SetFloat("k", FromBits(0x7fc01234u)); }, nullptr,
       [](PrefsStore& s) { s.SetFloat("k", FromBits(0x7fc01234u)); }, false, 'f'},
      {"other NaN", [](PrefsStore& s) { s.SetFloat("k", FromBits(0x7fc01234u)); }, nullptr,
       [](PrefsStore& s) { s.SetFloat("k", FromBits(0x7fc01235u)); }, true, 'f'},
      {"float over int", [](PrefsStore& s) { s.SetInt("k", 1); }, nullptr, [](PrefsStore& s) { s.SetFloat("k", 1.f); },
       true, 'f'},
      {"same string", [](PrefsStore& s) { s.SetString("k", "offer_3"); }, nullptr,
       [](PrefsStore& s) { s.SetString("k", "offer_3"); }, false, 's'},
      {"empty string", [](PrefsStore& s) { s.SetString("k", ""); }, nullptr,
       [](PrefsStore& s) { s.SetString("k", ""); }, false, 's'},
      {"an int kept as text", [](PrefsStore& s) { s.SetInt("k", 12); }, "UPDATE prefs SET value = '12' WHERE key = 'k'",
       [](PrefsStore& s) { s.SetInt("k", 12); }, true, 'i'},
      {"a string kept as a blob", [](PrefsStore& s) { s.SetString("k", "ab"); },
       "UPDATE prefs SET value = x'6162' WHERE key = 'k'", [](PrefsStore& s) { s.SetString("k", "ab"); }, true, 's'},
      {"a key deleted in between", [](PrefsStore& s) { s.SetInt("k", 12); }, nullptr,
       [](PrefsStore& s) {
         // The deletion alone makes the journal grow, so a Set wrongly skipped after it would show
         // only in the read-back further down, where the key would be missing.
         s.DeleteKey("k");
         s.SetInt("k", 12);
       },
       true, 'i'},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    {
      // Closed before the Set under test, so the next store can know the present value only from
      // the file.
      auto seed = PrefsStore::OpenFile(path);
      c.seed(*seed);
    }
    if (c.externalSql) Exec(path, c.externalSql);
    {
      LogCapture log;
      auto store = PrefsStore::OpenFile(path);
      ASSERT_TRUE(store->HasDatabase()) << c.name;
      // Measured after opening, so anything that opening itself writes is not counted as the
      // Set's.
      const auto before = JournalBytes(path);
      c.set(*store);
      EXPECT_EQ(JournalBytes(path) > before, c.writes) << c.name;
      // Once written, the same value again writes nothing.
      const auto after = JournalBytes(path);
      // The first Set of a new key must grow the journal and its repeat must not. This covers a
      // value written in this session, whereas the rows above start from one loaded from the file.
      store->SetInt("once", 5);
      const auto written = JournalBytes(path);
      store->SetInt("once", 5);
      EXPECT_GT(written, after) << c.name;
      EXPECT_EQ(JournalBytes(path), written) << c.name;
    }
    // What the Set asked for is what the file holds.
    auto expected = PrefsStore::OpenInMemory();
    // Applying the same Set to an empty in-memory store gives the expected value without repeating
    // it in every row.
    c.set(*expected);
    auto again = PrefsStore::OpenFile(path);
    EXPECT_EQ(again->GetInt("once"), 5) << c.name;
    if (c.read == 'i') {
      // The two defaults differ so that a key missing from both stores fails the comparison
      // instead of matching.
      EXPECT_EQ(again->GetInt("k", -1), expected->GetInt("k", -2)) << c.name;
    } else if (c.read == 'f') {
      EXPECT_EQ(Bits(again->GetFloat("k", 7.f)), Bits(expected->GetFloat("k", 8.f))) << c.name;
    } else {
      EXPECT_EQ(again->GetString("k", "?"), expected->GetString("k", "!")) << c.name;
    }
  }
}

TEST(PrefsStoreFile, TheDatabaseIsInWalMode) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  auto store = PrefsStore::OpenFile(path);
  store->SetInt("a", 1);
  // A second connection, opened while the store is still open, asks the database itself which mode
  // it is in.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before sqlite3_finalize releases it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// The child sets a value and dies at once, without closing anything; the
// parent then opens the file and finds the value.
TEST(PrefsStoreFile, AProcessKilledRightAfterASetKeepsIt) {
  enum class Death { Exit, Kill };
  for (Death death : {Death::Exit, Death::Kill}) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    // Forked before any store is opened on this path, since an SQLite connection must not be
    // carried across a fork; parent and child each open their own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Releasing the pointer means no destructor runs, so the values must have reached the file
      // through the Set calls alone.
      auto* store = PrefsStore::OpenFile(path).release();  // never closed
      store->SetInt("levelprogressNo", 4);
      store->SetFloat("f", 0.1f);
      store->SetString("IapMainIconID", "x");
      if (death == Death::Kill) raise(SIGKILL);
      // Leaves without running destructors or exit handlers, and keeps the child from returning
      // into gtest and running the remaining tests a second time.
      _exit(0);
    }
    int status = 0;
    // The parent waits until the child is dead, so it reads what was left behind and not a
    // database still in use.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (death == Death::Kill) {
      ASSERT_TRUE(WIFSIGNALED(status));
    } else {
      ASSERT_TRUE(WIFEXITED(status));
    }
    auto store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("levelprogressNo"), 4);
    EXPECT_EQ(Bits(store->GetFloat("f")), Bits(0.1f));
    EXPECT_EQ(store->GetString("IapMainIconID"), "x");
  }
}

// A file that is not our database is moved aside with its journal files and
// the store starts empty on a new database that keeps later writes.
TEST(PrefsStoreFile, AnUnreadableDatabaseIsMovedAsideAndStartedEmpty) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  // The rows fail at different depths: plain bytes with no SQLite header, a correct signature
  // followed by rubbish, and a valid database whose prefs table has other columns. The last one
  // opens without error, so it has to be told apart by its table.
  const Case cases[] = {
      {"not a database", [](const std::string& p) { ASSERT_TRUE(File::WriteAllText(p, std::string(4096, 'g'))); }},
      {"a damaged header",
       [](const std::string& p) {
         // The signature is 16 bytes including its closing NUL. The NUL is appended separately
         // because a string built from a literal would stop at it.
         ASSERT_TRUE(File::WriteAllText(p, "SQLite format 3" + std::string(1, '\0') + std::string(200, '\xff')));
       }},
      {"another program's table",
       [](const std::string& p) { Exec(p, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    c.make(path);
    std::string before;
    ASSERT_TRUE(File::TryReadAllText(path, before));

    LogCapture log;
    {
      auto store = PrefsStore::OpenFile(path);
      EXPECT_TRUE(store->HasDatabase());
      EXPECT_FALSE(store->HasKey("a"));
      store->SetInt("a", 5);
    }
    ASSERT_EQ(log.lines.size(), 2u);
    // Searching from position 0 for a match at 0 tests for a prefix; the reason after the colon
    // differs between the rows and is left open.
    EXPECT_EQ(log.lines[0].rfind("Warning: Prefs: cannot read '" + path + "': ", 0), 0u) << log.lines[0];
    EXPECT_EQ(log.lines[1], "Warning: File: moved unreadable '" + path + "' aside to '" + path + ".corrupt'");
    EXPECT_EQ(File::ReadAllText(path + ".corrupt"), before);  // byte for byte as found
    // Opening once more shows that the 5 went into the new database on disk and was not just held
    // in memory.
    EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("a"), 5);
  }
}

TEST(PrefsStoreFile, AFolderThatCannotHoldTheDatabaseKeepsValuesInMemory) {
  TempFolder dir;
  LogCapture log;
  const std::string path = dir / "missing/prefs.sqlite3";
  auto store = PrefsStore::OpenFile(path);
  // False sets this fallback apart from OpenInMemory, whose store does report a database.
  EXPECT_FALSE(store->HasDatabase());
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("Error: Prefs: cannot open '" + path + "': ", 0), 0u) << log.lines[0];
  EXPECT_NE(log.lines[0].find("; keeping preferences in memory only"), std::string::npos);
  // Opening must not create the missing parent folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(PrefsStoreFile, RowsOfUnknownTypeAreSkippedAndLogged) {
  TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  // The temporary store is destroyed at the end of this statement, so the table exists and the
  // file is closed before the rows are inserted.
  PrefsStore::OpenFile(path)->SetInt("good", 1);
  // Each row breaks a different rule: a type name the store does not know, 9000000000 where an int
  // ends at 2147483647, and text that is no number in a float row.
  Exec(path,
       "INSERT INTO prefs VALUES('blob', 'picture', x'00'); "
       "INSERT INTO prefs VALUES('big', 'int', 9000000000); "
       "INSERT INTO prefs VALUES('textfloat', 'float', 'abc');");
  LogCapture log;
  auto store = PrefsStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_FALSE(store->HasKey("blob"));
  EXPECT_FALSE(store->HasKey("big"));
  // The lines are expected in key order, big before blob, and not in the order of insertion.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Warning: Prefs: skipped unreadable entry 'big'",
                                                 "Warning: Prefs: skipped unreadable entry 'blob'",
                                                 "Warning: Prefs: skipped unreadable entry 'textfloat'"}));
}

}  // namespace
}  // namespace storage_prefs_test
