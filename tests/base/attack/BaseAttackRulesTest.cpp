// The arithmetic of enemy attacks on the base, with a row at each rule's
// boundary: periods passed offline, pending attacks, attacks played, the
// repair cost, the loot shares, the final attack's attackers, the revenge
// rows and the opponent search's loot range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "base/attack/BaseAttackRules.h"
#include "shop/daily/DailyRewardRules.h"

namespace {

// One row holds the time away and the length of a period, both in milliseconds, and the whole
// periods expected. The length is a float, so a row can also pass NaN, infinity or a fraction.
struct PeriodCase {
  std::uint64_t elapsedMs;
  float msToWait;
  int periods;
};

TEST(BaseAttackRules, OfflinePeriodsAreWholePeriodsHeldToFive) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The quotient is cut down, not rounded. The cap of five has to act before the conversion to
  // int: the largest elapsed time over 10000 is about 1.8e15, which does not fit one.
  const PeriodCase cases[] = {
      {0, 10000, 0},
      {9999, 10000, 0},
      {10000, 10000, 1},
      {35000, 10000, 3},                                      // 3.5 periods
      {200000, 10000, 5},                                     // 20 periods are held to 5
      {std::numeric_limits<std::uint64_t>::max(), 10000, 5},  // no float-to-int out of range
      {35000, 0, 0},                                          // a period of 0 never divides
      {35000, -10000, 0},
      {35000, nan, 0},
      {35000, inf, 0},
      {35000, 0.001f, 5},  // a tiny period: far more than 5, held
  };
  for (const PeriodCase& c : cases)
    EXPECT_EQ(BaseAttackRules::OfflinePeriods(c.elapsedMs, c.msToWait), c.periods)
        << c.elapsedMs << " ms of " << c.msToWait;
}

TEST(BaseAttackRules, ClockSetBackCountsNoTime) {
  // A stamp later than now: no time passed, so no period.
  const std::uint64_t stamp = 638000000000000000ull;
  // The stamps are unsigned, so a plain now - stamp would wrap to a huge number here, and the
  // check below would then see five periods instead of none.
  EXPECT_EQ(DailyRewardRules::ElapsedMs(stamp - 36000000000ull, stamp), 0u);
  EXPECT_EQ(BaseAttackRules::OfflinePeriods(DailyRewardRules::ElapsedMs(stamp - 1, stamp), 10000), 0);
}

// The running timer accounts for one period itself, so only periods - 1 are added, never less than
// 0, and the sum is held to 5: 0 + (3 - 1) = 2, and 4 + (5 - 1) = 8 gives 5. The 2147483647 row
// would overflow an int if the stored count were added before being limited.
TEST(BaseAttackRules, PendingAfterOfflineAddsAllButTheTimersOwnPeriod) {
  struct Case {
    int pending, periods, after;
  } cases[] = {
      {0, 0, 0},      {0, 1, 0},          {0, 3, 2}, {4, 20, 5},
      {4, 5, 5},      {5, 0, 5},          {2, 2, 3}, {-3, 2, 1},  // a negative stale count counts as 0
      {999999, 0, 5}, {2147483647, 5, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BaseAttackRules::PendingAfterOffline(c.pending, c.periods), c.after) << c.pending << "+" << c.periods;
}

TEST(BaseAttackRules, AVisitPlaysAtMostFourAttacks) {
  const int pending[] = {-1, 0, 1, 3, 4, 5, 6};
  const int played[] = {0, 0, 1, 3, 4, 4, 4};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BaseAttackRules::AttacksPlayed(pending[i]), played[i]) << pending[i];
  // The result is a zero-based index, the smaller of the two arguments minus 1 and not below 0: 4
  // and 2 give 1, while 0 on either side still gives 0.
  EXPECT_EQ(BaseAttackRules::FirstBubble(4, 4), 3);
  EXPECT_EQ(BaseAttackRules::FirstBubble(4, 2), 1);
  EXPECT_EQ(BaseAttackRules::FirstBubble(1, 4), 0);
  EXPECT_EQ(BaseAttackRules::FirstBubble(0, 4), 0);
  EXPECT_EQ(BaseAttackRules::FirstBubble(3, 0), 0);
}

// Each step costs 15 more than the one before, and the first is already 15 above the start. In
// these rows the start also rises by 15 per level, from -35 at level 0 to 115 at level 10. Halving
// drops the fraction, so 85 gives 42. In the last row the sum would overflow even 64 bits, so the
// limit cannot be applied to a finished integer sum.
TEST(BaseAttackRules, RepairCostIsHalfTheSumOfTheSteps) {
  struct Case {
    int level, unlock, count, cost;
  } cases[] = {
      {10, 7, 4, 305},  // start 115: 130 + 145 + 160 + 175 = 610
      {7, 7, 1, 42},    // start 70: 85 / 2
      {7, 7, 0, 0},     // no steps
      {7, 7, -2, 0},
      {0, 7, 4, 5},  // start -35: -20 - 5 + 10 + 25 = 10
      {0, 7, 2, 0},  // start -35: -20 - 5 = -25, held to 0
      {2147483647, 7, 2147483647, 2147483647},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BaseAttackRules::RepairCost(c.level, c.unlock, c.count), c.cost) << c.level << "/" << c.count;
}

TEST(BaseAttackRules, LootSharesByTheAttacksOfASequence) {
  // The shares are 50, 30 and 20 percent for three attacks, 70 and 30 for two, and 45, 25, 20 and
  // 10 for four. Each is cut down on its own, so the parts can add up to less than the loot: 152 +
  // 91 + 61 = 304 of 305. Counts outside 1 to 4 are held to that range.
  EXPECT_EQ(BaseAttackRules::LootShares(305, 3), (std::vector<int>{152, 91, 61}));
  EXPECT_EQ(BaseAttackRules::LootShares(305, 2), (std::vector<int>{213, 91}));
  EXPECT_EQ(BaseAttackRules::LootShares(305, 4), (std::vector<int>{137, 76, 61, 30}));
  EXPECT_EQ(BaseAttackRules::LootShares(305, 9), (std::vector<int>{137, 76, 61, 30}));
  EXPECT_EQ(BaseAttackRules::LootShares(305, 1), (std::vector<int>{305}));
  EXPECT_EQ(BaseAttackRules::LootShares(305, -1), (std::vector<int>{305}));
  EXPECT_EQ(BaseAttackRules::LootShares(0, 3), (std::vector<int>{0, 0, 0}));
  // Multiplying this loot by a whole percent in int would overflow, and a float could not hold the
  // shares to the last digit.
  EXPECT_EQ(BaseAttackRules::LootShares(2147483647, 2), (std::vector<int>{1503238552, 644245094}));
  EXPECT_EQ(BaseAttackRules::LootShare(305, 2, 2), 0) << "past the last share";
  EXPECT_EQ(BaseAttackRules::LootShare(305, 2, -1), 0);
}

TEST(BaseAttackRules, TheFinalAttackSendsOneAttackerPerBuildingLeft) {
  // The second argument is taken from the first, and the result never falls below 1, even with
  // nothing left or with more taken than there were.
  EXPECT_EQ(BaseAttackRules::AttackersForFinal(3, 0), 3);
  EXPECT_EQ(BaseAttackRules::AttackersForFinal(3, 3), 1);
  EXPECT_EQ(BaseAttackRules::AttackersForFinal(3, 2), 1);
  EXPECT_EQ(BaseAttackRules::AttackersForFinal(0, 0), 1);
  EXPECT_EQ(BaseAttackRules::AttackersForFinal(2, 5), 1);
}

TEST(BaseAttackRules, RevengeRowsAreCappedByTheBubbles) {
  // The first two counts are added and the sum is held to the third: 4 + 4 gives 4. A negative
  // first count adds nothing, so -1 and 2 give 2.
  EXPECT_EQ(BaseAttackRules::RevengeRows(3, 0, 4), 3);
  EXPECT_EQ(BaseAttackRules::RevengeRows(3, 1, 4), 4);
  EXPECT_EQ(BaseAttackRules::RevengeRows(4, 4, 4), 4);
  EXPECT_EQ(BaseAttackRules::RevengeRows(0, 0, 4), 0);
  EXPECT_EQ(BaseAttackRules::RevengeRows(2, 2, 0), 0);
  EXPECT_EQ(BaseAttackRules::RevengeRows(-1, 2, 4), 2);
}

TEST(BaseAttackRules, SearchLootLiesInAFifthOfTheCashRange) {
  const BaseAttackRules::LootRange range = BaseAttackRules::SearchLootRange(100, 500);
  EXPECT_EQ(range.min, 20);
  EXPECT_EQ(range.max, 100);
  // The upper end is exclusive, so a range of 20 to 100 yields 99 at most. The draws are random,
  // hence many rounds and bounds instead of exact values.
  for (int i = 0; i < 200; ++i) {
    const int loot = BaseAttackRules::SearchLoot(range);
    EXPECT_GE(loot, 20);
    EXPECT_LE(loot, 99);
  }
  // A range whose minimum is not below its maximum draws nothing.
  EXPECT_EQ(BaseAttackRules::SearchLoot({50, 50}), 50);
  EXPECT_EQ(BaseAttackRules::SearchLoot({60, 40}), 60);
  EXPECT_EQ(BaseAttackRules::SearchLoot(BaseAttackRules::SearchLootRange(0, 0)), 0);
}

TEST(BaseAttackRules, TheAttackButtonsCountdownReadsHoursMinutesSeconds) {
  // Fractions of a second are dropped, so 59.9 stays at 59 and can never read as 60. 3725 is 1 x
  // 3600 + 2 x 60 + 5. Negative time reads as zero.
  EXPECT_EQ(DailyRewardRules::CountdownText(3725.2f), "1h 02m 05s");
  EXPECT_EQ(DailyRewardRules::CountdownText(307.4f), "0h 05m 07s");
  EXPECT_EQ(DailyRewardRules::CountdownText(0), "0h 00m 00s");
  EXPECT_EQ(DailyRewardRules::CountdownText(-4), "0h 00m 00s");
  EXPECT_EQ(DailyRewardRules::CountdownText(59.9f), "0h 00m 59s");
}

}  // namespace
