// The player base's arithmetic: building costs from the level pattern, a
// throw into a building, the growth of bricks per throw and of the boost, the
// environment after the last and the segments a restart shows reached.
#include <gtest/gtest.h>

#include <vector>

#include "base/BaseRules.h"

namespace {

struct CostCase {
  int level;
  int stepValue;
  int cost;
  int nextStep;
};

TEST(BaseRulesTest, BuildingCostsFollowThePatternAndCarryTheStepValue) {
  const std::vector<int> pattern{9, 2, 3, 3};
  // From step value 70: 85 + 100, then 115 + 130 + 145, then 160 + 175 + 190;
  // level 5 is past the end and reuses the last entry.
  const CostCase cases[] = {
      {1, 70, 185, 100},
      {2, 100, 390, 145},
      {3, 145, 525, 190},
      {5, 190, 660, 235},
      {0, 70, 9 * 70 + 15 * 45, 70 + 15 * 9},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.level);
    const BaseRules::Cost got = BaseRules::BuildingCost(pattern, c.level, c.stepValue);
    EXPECT_EQ(got.cost, c.cost);
    EXPECT_EQ(got.stepValue, c.nextStep);
  }
}

TEST(BaseRulesTest, AnEmptyOrZeroEntryCostsNothingAndKeepsTheStepValue) {
  for (const std::vector<int>& pattern : {std::vector<int>{}, std::vector<int>{0}, std::vector<int>{1, -2}}) {
    const BaseRules::Cost got = BaseRules::BuildingCost(pattern, 1, 70);
    EXPECT_EQ(got.cost, 0);
    EXPECT_EQ(got.stepValue, 70);
  }
  // One step: S + 15.
  EXPECT_EQ(BaseRules::BuildingCost({1}, 4, 70).cost, 85);
}

struct ThrowCase {
  int held, perThrow, health, cost;
  int left, newHealth, refund;
  bool filled;
};

TEST(BaseRulesTest, AThrowNeverMakesTheCounterNegativeAndGivesBackWhatOverfills) {
  const ThrowCase cases[] = {
      {10, 4, 182, 185, 6, 185, 1, true},    // 3 needed, 4 thrown: 1 back
      {2, 4, 0, 185, 0, 4, 0, false},        // 2 held, 4 per throw: 0 left, 4 credited
      {1, 1, 184, 185, 0, 185, 0, true},     // exactly the last brick
      {5, 1, 0, 185, 4, 1, 0, false},        // one brick, plenty left
      {0, 2, 10, 185, 0, 12, 0, false},      // nothing held
      {100, 6, 180, 185, 94, 185, 1, true},  // 5 needed, 6 thrown
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " held, " << c.perThrow << " per throw");
    const BaseRules::Throw t = BaseRules::ThrowInto(c.held, c.perThrow, c.health, c.cost);
    EXPECT_EQ(t.bricksLeft, c.left);
    EXPECT_EQ(t.health, c.newHealth);
    EXPECT_EQ(t.refund, c.refund);
    EXPECT_EQ(t.filled, c.filled);
  }
}

TEST(BaseRulesTest, BricksPerThrowAndBoostGrowOverSuccessiveBuildings) {
  std::vector<int> perThrow{1}, boost{0};
  for (int i = 0; i < 3; ++i) {
    perThrow.push_back(BaseRules::StepUp(perThrow.back()));
    boost.push_back(BaseRules::NextBoost(boost.back()));
  }
  EXPECT_EQ(perThrow, (std::vector<int>{1, 2, 4, 6}));
  EXPECT_EQ(boost, (std::vector<int>{0, 1, 3, 5}));
  // The "next" percent shown beside each boost.
  std::vector<int> next;
  for (int b : boost) next.push_back(BaseRules::NextBoost(b));
  EXPECT_EQ(next, (std::vector<int>{1, 3, 5, 7}));
}

TEST(BaseRulesTest, TheEnvironmentAfterTheLastIsTheFirst) {
  struct Case {
    int index, count, next;
  };
  const Case cases[] = {{0, 2, 1}, {1, 2, 0}, {0, 1, 0}, {2, 3, 0}, {5, 3, 0}, {0, 0, 0}, {-1, 3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(BaseRules::NextEnvironment(c.index, c.count), c.next) << c.index << "/" << c.count;
}

TEST(BaseRulesTest, ARestartShowsTheReachedSegmentsAndAllOnTheLast) {
  struct Case {
    int current, count, shown;
  };
  // 2 of 4: segments 0 and 1; 3 (the last) of 4: all four. A stale index
  // beyond the segments counts as the last one, a negative one as none.
  const Case cases[] = {{2, 4, 2}, {3, 4, 4}, {0, 4, 0}, {1, 4, 1}, {9, 4, 4}, {-3, 4, 0}, {0, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(BaseRules::RestoredSegments(c.current, c.count), c.shown) << c.current << "/" << c.count;
}

TEST(BaseRulesTest, AStoredCountIsKeptWithinItsList) {
  EXPECT_EQ(BaseRules::ClampCount(3, 4), 3);
  EXPECT_EQ(BaseRules::ClampCount(4, 4), 4);
  EXPECT_EQ(BaseRules::ClampCount(5, 4), 4);
  EXPECT_EQ(BaseRules::ClampCount(-1, 4), 0);
  EXPECT_EQ(BaseRules::ClampCount(2, 0), 0);
}

}  // namespace
