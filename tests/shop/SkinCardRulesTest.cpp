// The skin cards' rules: what a card offers by ownership, level and cash,
// the price label's size, and the position the reward pickers read.
#include <gtest/gtest.h>

#include <set>

#include "engine/math/random/Random.h"
#include "shop/shopmanager.h"
#include "shop/skins/shopItems.h"

namespace {

using State = shopItems::CardState;

TEST(SkinCardRules, ACardIsOwnedLockedByLevelOrOnSaleForCashOrAVideo) {
  struct Case {
    bool owned;
    int levelNoPref, unlockLevelNo, cash, money;
    State state;
  };
  for (const Case& c : {
           Case{true, 0, 9, 0, 500, State::Owned},              // owned beats every other rule
           Case{false, 0, 2, 9999, 500, State::LockedByLevel},  // displayed level 1 < 2
           Case{false, 1, 2, 0, 500, State::OnSaleVideo},       // displayed level 2 = 2: on sale
           Case{false, 1, 2, 500, 500, State::OnSaleCash},      // cash equal to the price
           Case{false, 1, 2, 499, 500, State::OnSaleVideo},     // one unit short
           Case{false, 0, 0, 0, 0, State::OnSaleCash},          // a free card
           Case{false, 5, 1, 0, 1, State::OnSaleVideo},
       }) {
    SCOPED_TRACE(::testing::Message() << c.owned << " level " << c.levelNoPref << " needs " << c.unlockLevelNo
                                      << " cash " << c.cash << " price " << c.money);
    EXPECT_EQ(shopItems::StateOf(c.owned, c.levelNoPref, c.unlockLevelNo, c.cash, c.money), c.state);
  }
}

TEST(SkinCardRules, APriceOfAHundredThousandOrMoreTakesTheSmallerFont) {
  EXPECT_EQ(shopItems::PriceFontSize(100000, 60), 45);
  EXPECT_EQ(shopItems::PriceFontSize(99999, 60), 60);
  EXPECT_EQ(shopItems::PriceFontSize(0, 36), 36);
}

TEST(SkinCardRules, APickerReadsItsPositionOrDrawsOneWhenThePositionIsOutside) {
  struct Case {
    int cNo, count, picked;  // -2: any position of the list
  };
  for (const Case& c : {Case{0, 5, 0}, Case{4, 5, 4}, Case{5, 5, -2}, Case{-1, 5, -2}, Case{-7, 1, -2}, Case{0, 0, -1},
                        Case{3, 0, -1}}) {
    SCOPED_TRACE(::testing::Message() << "CNo " << c.cNo << " of " << c.count);
    eng::Random::InitState(7);
    std::set<int> seen;
    for (int draw = 0; draw < 40; ++draw) seen.insert(shopmanager::PickRewardIndex(c.cNo, c.count));
    if (c.picked != -2) {
      EXPECT_EQ(seen, std::set<int>{c.picked});
    } else {
      EXPECT_GE(*seen.begin(), 0);
      EXPECT_LT(*seen.rbegin(), c.count);
      if (c.count > 1) {
        EXPECT_GT(seen.size(), 1u) << "a draw, not a fixed card";
      }
    }
  }
}

}  // namespace
