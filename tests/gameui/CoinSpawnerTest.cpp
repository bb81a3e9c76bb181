// The flying coins: what each coin carries (one per count while the coins
// last, then the remainder on one more), and a coin's straight flight that
// shrinks to nothing over its last 15 %.
#include <gtest/gtest.h>

#include <vector>

#include "gameui/CoinFX.h"
#include "gameui/CoinSpawner.h"

namespace {

TEST(CoinSpawnerRules, WhatEachCoinCarries) {
  struct Case {
    int count, overwrite;
    std::vector<int> amounts;
  };
  const Case cases[] = {
      {5, 3, {1, 1, 1, 2}},  // three coins and a fourth with the rest
      {5, -1, {1, 1, 1, 1, 1}}, {3, 5, {1, 1, 1, 0, 0}}, {0, -1, {}}, {0, 2, {0, 0}}, {1, 1, {1}}, {4, 0, {4}},
  };
  for (const Case& c : cases) EXPECT_EQ(CoinSpawner::CoinAmounts(c.count, c.overwrite), c.amounts) << c.count;
}

TEST(CoinSpawnerRules, AFlightIsStraightAndShrinksAtItsEnd) {
  const eng::Vec3 from(0, 0, 0), to(100, 50, 0);
  EXPECT_EQ(CoinFX::FlightPosition(from, to, 0), from);
  EXPECT_EQ(CoinFX::FlightPosition(from, to, 0.5f), eng::Vec3(50, 25, 0));
  EXPECT_EQ(CoinFX::FlightPosition(from, to, 1), to);
  EXPECT_EQ(CoinFX::FlightPosition(from, to, 1.5f), to);
  EXPECT_FLOAT_EQ(CoinFX::FlightScale(0), 1);
  EXPECT_FLOAT_EQ(CoinFX::FlightScale(0.85f), 1);
  EXPECT_NEAR(CoinFX::FlightScale(0.925f), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(CoinFX::FlightScale(1), 0);
  EXPECT_FLOAT_EQ(CoinFX::FlightScale(1.2f), 0);
}

}  // namespace
