// The crate's draw and count rules with a fixed seed: fixed crates of 20
// cards over 6 slots and 5 over 4, random crates of 3 and 7 slots, the
// divisor, the locked budget, the locked-card counter, the extra cards, the
// tile's interval and fill, and the unique draw.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "engine/math/random/Pcg32.h"
#include "progression/loot/LootRules.h"

namespace {

// The amounts of a crate as the crate manager draws them for `count` slots:
// a base per slot, then a fixed crate's remainder on one slot.
std::vector<int> CrateAmounts(eng::IRandom& g, bool fixed, int maxCards, int count, int* remainderSlot = nullptr) {
  const int p = LootRules::PerSlotBase(fixed ? maxCards : 15, count);
  std::vector<int> amounts;
  for (int i = 0; i < count; ++i) amounts.push_back(LootRules::SlotBaseAmount(g, fixed, p));
  if (fixed) {
    const int slot = LootRules::FixedRemainderSlot(g, count);
    if (remainderSlot) *remainderSlot = slot;
    if (slot >= 0) amounts[static_cast<std::size_t>(slot)] += LootRules::FixedRemainder(maxCards, count);
  }
  return amounts;
}

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

}  // namespace

TEST(LootRulesTest, FixedCratesSplitTheirCardsAndPutTheRemainderOnASlotThatIsNotTheLast) {
  struct Case {
    int maxCards, count, base, total;
  };
  // 20 over 6: 3 a slot and 2 more on one slot; 5 over 4: 1 a slot raised to
  // 2, plus 1 on one slot; one slot takes all; no slot deals nothing.
  const Case cases[] = {{20, 6, 3, 20}, {5, 4, 2, 9}, {7, 1, 7, 7}, {20, 0, 0, 0}};
  for (const Case& c : cases)
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      eng::Pcg32 g(seed);
      int slot = -2;
      const std::vector<int> amounts = CrateAmounts(g, true, c.maxCards, c.count, &slot);
      SCOPED_TRACE(::testing::Message() << c.maxCards << " over " << c.count << ", seed " << seed);
      EXPECT_EQ(Sum(amounts), c.total);
      if (c.count == 0) {
        EXPECT_EQ(slot, -1);
        continue;
      }
      if (c.count >= 2) {
        EXPECT_LT(slot, c.count - 1);
      }
      for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(amounts[static_cast<std::size_t>(i)],
                  c.base + (i == slot ? LootRules::FixedRemainder(c.maxCards, c.count) : 0));
    }
}

TEST(LootRulesTest, RandomCratesDrawEachAmountFromTheirBaseUpToTen) {
  struct Case {
    int count, low;
  };
  const Case cases[] = {{3, 5}, {7, 2}, {1, 15}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      eng::Pcg32 g(seed);
      for (int a : CrateAmounts(g, false, 0, c.count)) {
        seen.insert(a);
        if (c.low <= 10) {
          EXPECT_GE(a, c.low);
          EXPECT_LE(a, 10);
        }
      }
    }
    // 3 slots: 5 to 10; 7 slots: 2 to 10; one slot: base 15 and the engine's
    // reversed range gives 12 to 15.
    std::set<int> want;
    for (int a = c.low <= 10 ? c.low : 12; a <= (c.low <= 10 ? 10 : 15); ++a) want.insert(a);
    EXPECT_EQ(seen, want) << c.count;
  }
}

TEST(LootRulesTest, TheRandomCountFollowsTheUnlockedItems) {
  struct Case {
    bool fixed;
    int fixedCards, unlocked, low, high;
  };
  const Case cases[] = {
      {false, 0, 3, 3, 3},   // equal bounds: 3
      {false, 0, 4, 3, 3},   // 3 up to but excluding 4
      {false, 0, 8, 3, 7},   // up to but excluding 8
      {false, 0, 30, 3, 7},  // capped at 8
      {false, 0, 2, 3, 3},   // reversed range (2, 3]
      {false, 0, 0, 1, 3},   // reversed range (0, 3]
      {true, 3, 10, 3, 3},   // fixed: min(fixed, unlocked)
      {true, 3, 2, 2, 2},   {true, 3, 0, 0, 0},
  };
  for (const Case& c : cases)
    for (uint64_t seed = 1; seed <= 50; ++seed) {
      eng::Pcg32 g(seed);
      const int n = LootRules::RandomCardCount(g, c.fixed, c.fixedCards, c.unlocked);
      EXPECT_GE(n, c.low) << c.unlocked;
      EXPECT_LE(n, c.high) << c.unlocked;
    }
  EXPECT_EQ(LootRules::GridColumns(4), 2);
  EXPECT_EQ(LootRules::GridColumns(3), 3);
  EXPECT_EQ(LootRules::GridColumns(5), 3);
  EXPECT_EQ(LootRules::RandomContentHeight(0), 460.f);
  EXPECT_EQ(LootRules::RandomContentHeight(3), 460.f);
  EXPECT_EQ(LootRules::RandomContentHeight(4), 920.f);
  EXPECT_EQ(LootRules::RandomContentHeight(6), 920.f);
  EXPECT_EQ(LootRules::RandomContentHeight(7), 1480.f);
  EXPECT_EQ(LootRules::PredefinedContentHeight(3), 450.f);
  EXPECT_EQ(LootRules::PredefinedContentHeight(4), 900.f);
  EXPECT_EQ(LootRules::PredefinedContentHeight(7), 1450.f);
}

TEST(LootRulesTest, TheDivisorTakesAThirdRoundedHalvesToEvenAndAtLeastOne) {
  struct Case {
    int n;
    bool on;
    int want;
  };
  const Case cases[] = {
      {8, true, 3},  // base 4 doubled: 8 / 3 = 2.67
      {4, true, 1},  // 1.33
      {2, true, 1},  // a one-card crate doubled
      {1, true, 1},  // 0.33, raised to 1
      {0, true, 1}, {3, true, 1}, {6, true, 2}, {45, true, 15}, {8, false, 8}, {0, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LootRules::ApplyUpgradeStatsCardDivisor(c.n, c.on), c.want) << c.n;
  EXPECT_EQ(LootRules::ApplyUpgradeStatsCardDivisor(22, true), 7);
  EXPECT_EQ(LootRules::ApplyUpgradeStatsCardDivisor(23, true), 8);
}

TEST(LootRulesTest, TheLockedBudgetIsSplitOverTheItemsAndAddsUpToIt) {
  struct Case {
    int budget, n;
  };
  const Case cases[] = {{5, 3}, {3, 3}, {10, 1}, {7, 2}, {0, 0}};
  for (const Case& c : cases) {
    std::set<std::vector<int>> seen;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
      eng::Pcg32 g(seed);
      const std::vector<int> amounts = LootRules::LockedAmounts(g, c.budget, c.n);
      ASSERT_EQ(static_cast<int>(amounts.size()), c.n);
      EXPECT_EQ(Sum(amounts), c.budget) << c.budget << " over " << c.n;
      for (int a : amounts) EXPECT_GE(a, 1);
      seen.insert(amounts);
    }
    if (c.budget == 5 && c.n == 3) {
      EXPECT_TRUE(seen.count({1, 2, 2}));
      EXPECT_TRUE(seen.count({3, 1, 1}));
    }
  }
  // A budget below the count still gives every item at least one card.
  eng::Pcg32 g(9);
  EXPECT_EQ(LootRules::LockedAmounts(g, 1, 3), (std::vector<int>{1, 1, 1}));
}

TEST(LootRulesTest, TheLockedCardsShowFromTheThirdQualifyingCrateOn) {
  // "locked_equip_cards_chest_eb" 3: the first two qualifying crates show
  // none and count up; every later one shows them and the counter stays.
  int index = 0;
  std::vector<bool> shown;
  for (int crate = 0; crate < 5; ++crate) {
    const LootRules::LockedCounter c = LootRules::LockedCardsDue(index, 3);
    shown.push_back(c.show);
    index = c.next;
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true}));
  EXPECT_EQ(index, 2);
  // A chest of 1 or 0 shows them from the first crate on.
  EXPECT_TRUE(LootRules::LockedCardsDue(0, 1).show);
  EXPECT_TRUE(LootRules::LockedCardsDue(0, 0).show);
}

TEST(LootRulesTest, ExtraCardsGrowWithTheBaseLevelAndStayBetweenOneAnd99999) {
  struct Case {
    float base, step;
    int level, sum, want;
  };
  const Case cases[] = {
      {1.5f, 0.1f, 0, 10, 5},   // f = 0.5
      {1.5f, 0.1f, 5, 10, 10},  // f = 1.0
      {1.25f, 0.f, 0, 10, 2},   // 2.5 halves to even
      {1.f, 0.f, 3, 10, 1},     // f = 0: raised to 1
      {1.f, 0.f, 0, 0, 1},      // nothing to multiply: 1
      {1000.f, 10.f, 100, 9999, 99999},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LootRules::ExtraCardsAmount(c.base, c.step, c.level, c.sum), c.want) << c.base << " " << c.sum;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    eng::Pcg32 g(seed);
    EXPECT_EQ(LootRules::ExtraCardsSlot(g, 1), 0);
    EXPECT_EQ(LootRules::ExtraCardsSlot(g, 0), 0);
    const int slot = LootRules::ExtraCardsSlot(g, 4);
    EXPECT_GE(slot, 0);
    EXPECT_LT(slot, 3);
  }
}

TEST(LootRulesTest, TheCrateCountAnswersWhetherAnotherCrateFollows) {
  struct Case {
    int before;
    bool more;
  };
  const Case cases[] = {{3, true}, {2, true}, {1, false}, {0, false}, {-4, false}};
  for (const Case& c : cases) {
    int total = c.before;
    EXPECT_EQ(LootRules::CheckLootBoxCount(total), c.more) << c.before;
    EXPECT_EQ(total, c.before - 1);
  }
}

TEST(LootRulesTest, ATilesIntervalAndFillNeverDivideByZero) {
  EXPECT_FLOAT_EQ(LootRules::TileInterval(1), 1.5f);
  EXPECT_FLOAT_EQ(LootRules::TileInterval(30), 0.05f);
  EXPECT_EQ(LootRules::TileInterval(0), 0.f);
  EXPECT_FLOAT_EQ(LootRules::TileFill(8, 10), 0.8f);
  EXPECT_FLOAT_EQ(LootRules::TileFill(13, 10), 1.f);
  EXPECT_FLOAT_EQ(LootRules::TileFill(10, 10), 1.f);
  EXPECT_EQ(LootRules::TileFill(0, 0), 0.f);
  EXPECT_EQ(LootRules::TileFill(3, 0), 1.f);
}

TEST(LootRulesTest, ATilesCountUpShowsOneCardPerIntervalAndStopsAtTheTarget) {
  struct Case {
    const char* what;
    bool running;
    float timer, interval;
    int shown;
    float target, dt;
    bool added, runningAfter;
    float timerAfter;
    int shownAfter;
  };
  const Case cases[] = {
      {"stopped", false, 0.1f, 0.5f, 0, 3, 0.2f, false, false, 0.1f, 0},
      {"below the interval", true, 0.2f, 0.5f, 0, 3, 0.2f, false, true, 0.4f, 0},
      {"at the interval", true, 0.25f, 0.5f, 0, 3, 0.25f, true, true, 0.f, 1},
      {"the last card", true, 0.5f, 0.5f, 2, 3, 0.f, true, false, 0.f, 3},
      {"target already shown", true, 0.1f, 0.5f, 3, 3, 0.2f, false, false, 0.1f, 3},
      {"nothing to add", true, 0.f, 0.f, 0, 0, 0.016f, false, false, 0.f, 0},
      {"a fractional target", true, 0.f, 0.5f, 2, 2.5f, 0.5f, true, false, 0.f, 3},
  };
  for (const Case& c : cases) {
    bool running = c.running;
    float timer = c.timer;
    int shown = c.shown;
    EXPECT_EQ(LootRules::StepCountUp(running, timer, c.interval, shown, c.target, c.dt), c.added) << c.what;
    EXPECT_EQ(running, c.runningAfter) << c.what;
    EXPECT_FLOAT_EQ(timer, c.timerAfter) << c.what;
    EXPECT_EQ(shown, c.shownAfter) << c.what;
  }
}

TEST(LootRulesTest, TheUniqueDrawTakesDistinctElementsAndNoMoreThanThereAre) {
  const std::vector<int> pool = {10, 11, 12, 13, 14};
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    eng::Pcg32 g(seed);
    const std::vector<int> three = LootRules::GetRandomElementsUnique(g, pool, 3);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
  }
  eng::Pcg32 g(1);
  const std::vector<int> all = LootRules::GetRandomElementsUnique(g, pool, 9);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), std::set<int>(pool.begin(), pool.end()));
  EXPECT_TRUE(LootRules::GetRandomElementsUnique(g, std::vector<int>{}, 2).empty());
  EXPECT_TRUE(LootRules::GetRandomElementsUnique(g, pool, 0).empty());
}
