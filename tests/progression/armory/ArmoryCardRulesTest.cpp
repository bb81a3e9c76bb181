// The rules a card and the item page show: the upgrade buttons by cards,
// cash and switches, the card text and bar, paging with its wrap and the
// premium skip, the lock text and the ability values.
#include <gtest/gtest.h>

#include <string>

#include "progression/armory/ArmoryCardRules.h"

namespace {

using ArmoryCardRules::UpgradeButtons;

// The eight flags are positional and easy to swap; they follow the order of the parameters here,
// which the expected values below rely on.
UpgradeButtons Buttons(bool cardsButton, bool cashButton, bool rvObj, bool newRvBtn, bool skipObj, bool canUpgrade,
                       bool isRv, bool shine) {
  UpgradeButtons b;
  b.cardsButton = cardsButton;
  b.cashButton = cashButton;
  b.rvObj = rvObj;
  b.newRvBtn = newRvBtn;
  b.skipObj = skipObj;
  b.canUpgrade = canUpgrade;
  b.isRv = isRv;
  b.shine = shine;
  return b;
}

}  // namespace

// Cards are judged first: with too few, just the cards button shows, even with 9999 cash. With
// enough cards, cash that covers the price gives the plain cash upgrade. Otherwise the upgrade
// goes through a video, where the switch picks the button and tickets add the skip object.
TEST(ArmoryCardRulesTest, TheUpgradeButtonsFollowCardsCashTheVideoSwitchAndTickets) {
  struct Case {
    const char* name;
    int cards, needed, cash, price;
    bool showRv, tickets, loadout;
    UpgradeButtons want;
  };
  // Both limits are inclusive: 2 of 2 cards and 100 cash for a price of 100 are enough, while 99
  // cash leads to the video path. There the switch swaps the pair cashButton and rvObj for
  // newRvBtn alone. The shine needs a loadout card and a cash upgrade together.
  const Case cases[] = {
      {"one card short", 1, 2, 9999, 100, false, true, true,
       Buttons(true, false, false, false, false, false, false, false)},
      {"cards exactly complete, cash exactly the price", 2, 2, 100, 100, false, false, false,
       Buttons(false, true, false, false, false, true, false, false)},
      {"cash one short, switch off", 2, 2, 99, 100, false, false, false,
       Buttons(false, true, true, false, false, true, true, false)},
      {"cash one short, switch on", 2, 2, 99, 100, true, false, false,
       Buttons(false, false, false, true, false, true, true, false)},
      {"cash short with tickets, switch off", 2, 2, 0, 100, false, true, false,
       Buttons(false, true, true, false, true, true, true, false)},
      {"cash short with tickets, switch on", 2, 2, 0, 100, true, true, false,
       Buttons(false, false, false, true, true, true, true, false)},
      {"cash upgrade never shows tickets", 150, 100, 100, 100, true, true, false,
       Buttons(false, true, false, false, false, true, false, false)},
      {"a loadout card shines on a cash upgrade", 2, 2, 100, 100, false, false, true,
       Buttons(false, true, false, false, false, true, false, true)},
      {"a loadout card does not shine on a video upgrade", 2, 2, 99, 100, false, false, true,
       Buttons(false, true, true, false, false, true, true, false)},
      {"nothing needed, nothing priced", 0, 0, 0, 0, false, false, false,
       Buttons(false, true, false, false, false, true, false, false)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArmoryCardRules::ButtonsFor(c.cards, c.needed, c.cash, c.price, c.showRv, c.tickets, c.loadout), c.want)
        << c.name;
}

TEST(ArmoryCardRulesTest, TheCardTextBarAndExcessCards) {
  struct Case {
    int cards, needed;
    const char* text;
    float fill;
    int excess;
  };
  // The text shows the real count while the bar stops at full: 150 of 100 gives a fill of 1 and 50
  // excess cards. A need of 0 gives a full bar, where a plain division would be 0 by 0.
  for (const Case& c : {Case{150, 100, "150/100", 1.f, 50}, Case{0, 2, "0/2", 0.f, 0}, Case{1, 2, "1/2", 0.5f, 0},
                        Case{2, 2, "2/2", 1.f, 0}, Case{0, 0, "0/0", 1.f, 0}}) {
    EXPECT_EQ(ArmoryCardRules::CardText(c.cards, c.needed), c.text);
    EXPECT_FLOAT_EQ(ArmoryCardRules::CardFill(c.cards, c.needed), c.fill) << c.text;
    EXPECT_EQ(ArmoryCardRules::ExcessCards(c.cards, c.needed), c.excess) << c.text;
  }
}

TEST(ArmoryCardRulesTest, PagingWrapsAndSkipsThePremiumPlanesWhenAsked) {
  struct Case {
    int i, length;
    bool forward, skipPremium;
    int want;
  };
  // With the premium skip, the last four of nine planes are left out, so the pages are 0 to 4:
  // forward from 4 gives 0 and backward from 0 gives 4. A list of three with the skip stays at 0
  // and does not go negative. An empty list gives 0 as well, so a caller must check for emptiness
  // before indexing with the result.
  const Case cases[] = {
      {7, 8, true, false, 0},   // forward from the last bomb: the first
      {0, 8, false, false, 7},  // backward from the first: the last
      {3, 8, true, false, 4},  {3, 8, false, false, 2}, {1, 8, false, false, 0},
      {4, 9, true, true, 0},  // nine planes without premium: 0 to 4
      {0, 9, false, true, 4},  {4, 9, true, false, 5},  {8, 9, true, false, 0},
      {6, 9, true, true, 0},  // a premium plane shown while skipped pages back into range
      {6, 9, false, true, 4},  {0, 1, true, false, 0},  {0, 1, false, false, 0},
      {0, 0, true, false, 0},  {0, 3, true, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArmoryCardRules::PageIndex(c.i, c.length, c.forward, c.skipPremium), c.want)
        << c.i << " of " << c.length << (c.forward ? " forward" : " backward") << (c.skipPremium ? " skipping" : "");
}

// The level number is used when the flag is set and the number is not 0. In the other cases the
// text falls back to the base level.
TEST(ArmoryCardRulesTest, TheLockTextNamesTheBaseLevelOrTheLevelNumber) {
  EXPECT_EQ(ArmoryCardRules::LockText(4, 12, false), "Reach Base Level 4");
  EXPECT_EQ(ArmoryCardRules::LockText(4, 12, true), "Reach Level 12");
  EXPECT_EQ(ArmoryCardRules::LockText(4, 0, true), "Reach Base Level 4");
  EXPECT_EQ(ArmoryCardRules::LockText(4, 0, false), "Reach Base Level 4");
}

// The flag forces two decimals, so 2 becomes 2.00. Without it trailing zeros are dropped, as in
// 120 and 1.5.
TEST(ArmoryCardRulesTest, AbilityValuesAsWholeNumbersOrTwoDecimals) {
  EXPECT_EQ(ArmoryCardRules::AbilityText(120, false), "120");
  EXPECT_EQ(ArmoryCardRules::AbilityText(1.5f, false), "1.5");
  EXPECT_EQ(ArmoryCardRules::AbilityText(2, true), "2.00");
  EXPECT_EQ(ArmoryCardRules::AbilityText(2.1f, true), "2.10");
  // The header prints the position as given, so the caller passes a number that already counts
  // from one.
  EXPECT_EQ(ArmoryCardRules::HeaderText(2, 8), "2/8");
}
