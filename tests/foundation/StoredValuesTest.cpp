// Stored values fitted where the game uses them: levels to their range,
// balances to zero or more, sums held at the int range; each repair logged
// and the stored row kept aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/scalar/RtMath.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "foundation/StoredValues.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace foundation_stored_values_test {
namespace {

using eng::RtMath;

// Signed overflow is undefined in C++, so results that don't fit must be held at INT_MIN or
// INT_MAX without ever being computed in plain int. The expected columns use int expressions that
// stay in range, such as INT_MAX - 1.
TEST(StoredValues, SumsAndProductsStopAtTheIntRange) {
  struct Case {
    int a, b;
    int sum, difference, product;
  };
  // INT_MIN * -1 is 2147483648, one too many, so it stops at INT_MAX. -1 - INT_MIN is exactly
  // INT_MAX and fits, although negating INT_MIN on its own would not. -2 - INT_MAX is one below
  // INT_MIN and is held there.
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {1, 1, 2, 0, 1},
      {INT_MAX, 0, INT_MAX, INT_MAX, 0},
      {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
      {2147483600, 100, INT_MAX, 2147483500, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
      {INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
      {INT_MIN, INT_MIN, INT_MIN, 0, INT_MAX},
      {-1, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX, 100, INT_MAX, INT_MAX - 100, INT_MAX},
      {-2, INT_MAX, INT_MAX - 2, INT_MIN, INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(RtMath::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(RtMath::SaturatingSub(c.a, c.b), c.difference);
    EXPECT_EQ(RtMath::SaturatingMul(c.a, c.b), c.product);
  }
}

TEST(StoredValues, ABalanceNeverGoesBelowZeroOrPastTheTop) {
  struct Case {
    int balance, amount, want;
  };
  // The amount may be negative: 5 - 6 gives 0 and not -1. Adding 100 to 2147483600 passes the int
  // range and stops at INT_MAX, and two INT_MIN operands still end at 0.
  const Case cases[] = {{0, 0, 0},
                        {0, 100, 100},
                        {2147483600, 100, INT_MAX},
                        {INT_MAX, 1, INT_MAX},
                        {INT_MAX, INT_MAX, INT_MAX},
                        {5, -5, 0},
                        {5, -6, 0},
                        {0, INT_MIN, 0},
                        {INT_MIN, INT_MIN, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(StoredValues::AddToBalance(c.balance, c.amount), c.want) << c.balance << " + " << c.amount;
}

TEST(StoredValues, ExactWholeNumbersOnly) {
  struct Case {
    double v;
    bool whole;
    int want;
  };
  // A double holds both ends of the int range exactly, so the limits are tested one apart:
  // 2147483647 is accepted and 2147483648 refused. Fractions, NaN and infinity are refused too,
  // not rounded or clamped.
  const Case cases[] = {{0.0, true, 0},
                        {1234.0, true, 1234},
                        {-1.0, true, -1},
                        {0.5, false, 0},
                        {2147483647.0, true, INT_MAX},
                        {2147483648.0, false, 0},
                        {-2147483648.0, true, INT_MIN},
                        {-2147483649.0, false, 0},
                        {3.4e38, false, 0},
                        {std::numeric_limits<double>::quiet_NaN(), false, 0},
                        {std::numeric_limits<double>::infinity(), false, 0}};
  for (const auto& c : cases) {
    int out = 0;
    EXPECT_EQ(RtMath::TryExactInt(c.v, out), c.whole) << c.v;
    // The output is compared only after a success; what a refused call leaves in it is not pinned.
    if (c.whole) {
      EXPECT_EQ(out, c.want) << c.v;
    }
  }
}

TEST(StoredValues, LevelsAreFittedToTheirRange) {
  struct Case {
    int v, lo, hi, want;
    bool changed;
  };
  // FitLevel corrects the value in place and returns true only when it changed it, so 18 in 0..18
  // gives false and 19 gives true. An upper bound below the lower one, as in {5, 0, -1}, yields
  // the lower bound 0.
  const Case cases[] = {{0, 0, 18, 0, false}, {18, 0, 18, 18, false},    {19, 0, 18, 18, true},
                        {-1, 0, 18, 0, true}, {INT_MIN, 0, 18, 0, true}, {INT_MAX, 0, 500, 500, true},
                        {5, 0, -1, 0, true},  {0, 0, 0, 0, false}};
  for (const auto& c : cases) {
    int v = c.v;
    EXPECT_EQ(StoredValues::FitLevel(v, c.lo, c.hi), c.changed) << c.v;
    EXPECT_EQ(v, c.want) << c.v;
  }
  std::vector<int> levels{3, INT_MAX, -2, 500};
  // The report lists the changed entries alone, each with its index, old value and new value; 3
  // and 500 already fit and are left out.
  EXPECT_EQ(StoredValues::FitLevels(levels, 0, 500, "upgrades"), "upgrades[1] 2147483647 -> 500, upgrades[2] -2 -> 0");
  EXPECT_EQ(levels, (std::vector<int>{3, 500, 0, 500}));
}

// A stored level or balance outside its range is read fitted, said once, and
// its row as found is kept aside in the database.
TEST(StoredValues, AFittedPreferenceIsLoggedAndItsRowKeptAside) {
  test_support::TempFolder dir;
  const std::string path = dir / "prefs.sqlite3";
  {
    // The first store is destroyed at the end of this block, so the reads below come from a file
    // opened afresh.
    auto store = eng::PrefsStore::OpenFile(path);
    store->SetInt("cashPref", -50);
    store->SetInt("brickNoPref", 7);
    store->SetInt("levelNoPref", INT_MAX);
  }
  auto store = eng::PrefsStore::OpenFile(path);
  eng::Prefs::Use(store.get());
  // Clears the memory of warnings already given; otherwise a key reported earlier in the same
  // process would stay silent here.
  StoredValues::ForgetSaid();
  test_support::LogCapture log;
  EXPECT_EQ(StoredValues::PrefBalance("cashPref", "IngameUI"), 0);
  EXPECT_EQ(StoredValues::PrefBalance("brickNoPref", "IngameUI"), 7);
  // A missing key reads as 0 and, unlike a negative balance, causes no warning.
  EXPECT_EQ(StoredValues::PrefBalance("missing", "IngameUI"), 0);
  EXPECT_EQ(StoredValues::PrefLevel("levelNoPref", 0, 0, StoredValues::kMaxLevelNo, "IngameUI"),
            StoredValues::kMaxLevelNo);
  // The second argument is the fallback for a missing key: 3 lies within 0..10 and comes back
  // unchanged.
  EXPECT_EQ(StoredValues::PrefLevel("missing", 3, 0, 10, "IngameUI"), 3);
  EXPECT_EQ(StoredValues::PrefLevel("levelNoPref", 0, 0, StoredValues::kMaxLevelNo, "IngameUI"),
            StoredValues::kMaxLevelNo);  // said once
  // Five of the six reads return without a problem to report or repeat one...
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "Warning: IngameUI:: stored cashPref -50 is below zero; 0 is used",
                           "Warning: IngameUI:: stored levelNoPref 2147483647 is outside 0..999999; 999999 is used"}));
  // Prefs holds a plain pointer to the store, so it is detached before the store goes. The store
  // is then closed before the test opens the same file through SQLite.
  eng::Prefs::Use(nullptr);
  store.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // ORDER BY fixes the row order for the comparison below; -1 tells SQLite to read the statement
  // up to its terminator.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs_aside ORDER BY key", -1, &st, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  // The statement must be finalized first, because sqlite3_close refuses to close a connection
  // that still has one open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  // The rows hold the values as found, not the fitted ones, and reading levelNoPref twice left a
  // single row.
  EXPECT_EQ(rows, (std::vector<std::string>{"cashPref -50", "levelNoPref 2147483647"}));
}

}  // namespace
}  // namespace foundation_stored_values_test
