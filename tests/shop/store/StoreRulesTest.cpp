// The store's rules as plain functions: which item groups the switches and
// the level hide, what a bundle's second step and a premium offer burst, the
// six-hour window's seconds left (clamped to its range, a clock set before
// the stamp counting as no time passed), its texts, and the stamp kept whole
// past 2038.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/IapItem.h"
#include "shop/store/IapTimer.h"
#include "shop/store/ShopExtraCards.h"
#include "shop/store/SixHourOffer.h"

namespace {

// One row: the level and switches handed to HiddenGroups, and the exact list it must return. The
// lists are compared as vectors, so the order of the group numbers counts as well as their
// presence.
struct GroupCase {
  int level;
  IapCanvas::Switches s;
  std::vector<int> hidden;
};

TEST(StoreRules, GroupsHiddenBySwitchesAndLevel) {
  // The default switches are the baseline. Each variant below copies them and changes one flag, so
  // a row that differs from the baseline at the same level shows that flag's effect alone.
  IapCanvas::Switches all;
  IapCanvas::Switches owned = all;
  owned.allPlanesOwned = true;
  IapCanvas::Switches noBox = all;
  noBox.extraBox = false;
  IapCanvas::Switches noPlanes = all;
  noPlanes.specialPlanesIap = false;
  IapCanvas::Switches noCards = all;
  noCards.buyCards = false;
  IapCanvas::Switches off = all;
  off.newIaps = false;
  // Level 7 against level 8 with the default switches marks the boundary: groups 0, 1, 2 and 9 are
  // hidden at 7 and come back at 8. A switch can also swap groups: noBox at level 7 frees 1 and 9
  // but hides 3, and noPlanes frees 2 but hides 4. With newIaps off nothing is hidden, whatever
  // the level rule says.
  const GroupCase cases[] = {
      {7, all, {0, 1, 2, 6, 7, 9}},      {1, all, {0, 1, 2, 6, 7, 9}}, {8, all, {6, 7}},
      {7, owned, {0, 1, 6, 7, 9}},       {7, noBox, {0, 2, 3, 6, 7}},  {8, noBox, {3, 6, 7}},
      {7, noPlanes, {0, 1, 4, 6, 7, 9}}, {8, noCards, {5, 6, 7}},      {7, off, {}},
  };
  for (const GroupCase& c : cases) EXPECT_EQ(IapCanvas::HiddenGroups(c.level, c.s), c.hidden) << "level " << c.level;
}

using Currency = StoreHooks::Currency;
using Steps = std::vector<IapItem::BurstStep>;

TEST(StoreRules, BundleSecondStepsAndThePremiumOfferBurst) {
  using P = IapItem::packvariant;
  // The steps are compared in order, so cash comes first and skip-its last in each list.
  EXPECT_EQ(IapItem::BundleBursts(P::starterPack), (Steps{{Currency::Cash, 20}, {Currency::SkipIts, 8}}));
  EXPECT_EQ(IapItem::BundleBursts(P::megaPack),
            (Steps{{Currency::Cash, 40}, {Currency::Bricks, 30}, {Currency::SkipIts, 20}}));
  EXPECT_EQ(IapItem::BundleBursts(P::superMegaPack),
            (Steps{{Currency::Cash, 50}, {Currency::Bricks, 35}, {Currency::SkipIts, 25}}));
  EXPECT_EQ(IapItem::BundleBursts(P::OneTimeOfferPack), (Steps{{Currency::Cash, 20}, {Currency::SkipIts, 10}}));
  // Same steps as the megaPack. The numbers are not what gets credited: the PremiumOffer tile in
  // StoreScreenTest adds 10000 cash, 500 bricks and 5 skip-its.
  EXPECT_EQ(IapItem::PremiumOfferBursts(),
            (Steps{{Currency::Cash, 40}, {Currency::Bricks, 30}, {Currency::SkipIts, 20}}));
  EXPECT_EQ(IapItem::KindName(IapItem::Iaps::premiumOffer), "premiumOffer");
  EXPECT_EQ(IapItem::KindName(IapItem::Iaps::Bundles), "Bundles");
}

TEST(StoreRules, CrateKindOfAnOffersCards) {
  // The special kinds belong to exact card counts, not to ranges: 50 gives 5 and 300 gives 4,
  // while the neighbours 49 and 301 fall back to kind 1. Zero or fewer cards give kind 0.
  const std::pair<int, int> cases[] = {{0, 0},   {-5, 0},  {1, 1},   {49, 1},  {50, 5},
                                       {100, 1}, {130, 2}, {200, 3}, {300, 4}, {301, 1}};
  for (const auto& [cards, kind] : cases) EXPECT_EQ(IAPOfferManager::CrateKindOfCards(cards), kind) << cards;
}

TEST(SixHourWindow, SecondsLeftAreClampedToTheWindow) {
  constexpr std::int64_t stamp = 1798000000;     // 2026
  // Above 2147483647, the largest signed 32-bit value, so a narrowing anywhere in the calculation
  // would show in the rows that use it.
  constexpr std::int64_t past2038 = 4102444800;  // 2100-01-01
  struct Case {
    std::int64_t stamp, now;
    double left;
  };
  // The window is 6 * 3600 = 21600 seconds. The last row has 10 seconds elapsed and must leave
  // 21590; adding the window to that stamp would overflow, so the elapsed time has to be worked
  // out by subtraction.
  const Case cases[] = {
      {0, stamp, 0},          // no stamp: no window
      {stamp, stamp, 21600},  // just shown
      {stamp, stamp + 1, 21599},
      {stamp, stamp + 3600, 18000},
      {stamp, stamp + 21599, 1},
      {stamp, stamp + 21600, 0},  // the window's end
      {stamp, stamp + 1000000, 0},
      {stamp, stamp - 1, 21600},  // a clock set back counts as no time passed
      {stamp, 0, 21600},
      {past2038, past2038 + 60, 21540},  // no wrap past 2038
      {INT64_MAX - 10, INT64_MAX, 21590},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SixHourOffer::RemainingSeconds(c.stamp, c.now), c.left) << c.stamp << " at " << c.now;
}

TEST(SixHourWindow, IconAndCountdownTexts) {
  struct Case {
    double left;
    const char* icon;
    const char* countdown;
  };
  // Fractions are cut, not rounded: 3599.9 stays at 59m:59s and does not become an hour. From one
  // hour on the icon drops the seconds while the countdown keeps them, as 3661 shows. Below an
  // hour both show the same digits.
  const Case cases[] = {
      {0, "0s", "Time Limited: 0s"},
      {-5, "0s", "Time Limited: 0s"},
      {59.5, "59s", "Time Limited: 59s"},
      {60, "1m:00s", "Time Limited: 1m:00s"},
      {600, "10m:00s", "Time Limited: 10m:00s"},
      {3599.9, "59m:59s", "Time Limited: 59m:59s"},
      {3600, "1h:00m", "Time Limited: 1h:00m:00s"},
      {3661, "1h:01m", "Time Limited: 1h:01m:01s"},
      {18000, "5h:00m", "Time Limited: 5h:00m:00s"},
      {21600, "6h:00m", "Time Limited: 6h:00m:00s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SixHourOffer::IconText(c.left), c.icon) << c.left;
    EXPECT_EQ(SixHourOffer::CountdownText(c.left), c.countdown) << c.left;
  }
}

// Gives each test its own empty store in memory. Prefs holds a plain pointer to it, so TearDown
// detaches it before the member is destroyed.
class SixHourStamp : public ::testing::Test {
 protected:
  void SetUp() override { eng::Prefs::Use(store.get()); }
  void TearDown() override { eng::Prefs::Use(nullptr); }
  std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::MemoryOnly();
};

TEST_F(SixHourStamp, KeptWholePastTwoThousandThirtyEightAndReadable) {
  // A row that was never written reads as 0, the value RemainingSeconds takes as no window.
  EXPECT_EQ(SixHourOffer::ReadStamp(), 0);
  SixHourOffer::WriteStamp(4102444800, "B-8");
  EXPECT_EQ(SixHourOffer::ReadStamp(), 4102444800);
  EXPECT_EQ(eng::Prefs::GetString("IapMainIcon"), "4102444800") << "stored as its digits";
  EXPECT_EQ(SixHourOffer::StampedId(), "B-8");
  SixHourOffer::WriteStamp(1798000000, "B-8");
  EXPECT_EQ(SixHourOffer::ReadStamp(), 1798000000);
}

TEST_F(SixHourStamp, AnIntegerRowIsReadAndAWrongTextIsNoStamp) {
  // ReadStamp has to accept both kinds of row, an integer and a text of digits.
  eng::Prefs::SetInt("IapMainIcon", 1798000000);
  EXPECT_EQ(SixHourOffer::ReadStamp(), 1798000000);
  eng::Prefs::SetString("IapMainIcon", "soon");
  EXPECT_EQ(SixHourOffer::ReadStamp(), 0);
  // Twenty digits, above the signed maximum 9223372036854775807. Clamping it instead of refusing
  // it would put the stamp far in the future, and RemainingSeconds would then report a full window
  // for good.
  eng::Prefs::SetString("IapMainIcon", "17980000001798000000");  // beyond 64 bits
  EXPECT_EQ(SixHourOffer::ReadStamp(), 0);
}

}  // namespace

namespace {

// One tick is 100 nanoseconds.
constexpr std::uint64_t kTicksPerSecond = 10000000;
// Milliseconds. A float holds this value exactly, so the expected seconds can be compared without
// a tolerance.
constexpr float kDay = 86400000;

TEST(StoreTimerRules, SecondsLeftAreHeldInThePeriodAndAClockSetBackPassesNoTime) {
  // The tick counts are unsigned, so a plain now - start would wrap to a huge elapsed time for
  // start - 1 and make the timer ready at once. The rows with an earlier now guard against that.
  constexpr std::uint64_t start = 639339460000000000ULL;
  struct Case {
    float msToWait;
    std::uint64_t now;
    double left;
  };
  const Case cases[] = {
      {kDay, start, 86400},
      {kDay, start + 3600 * kTicksPerSecond, 82800},
      {kDay, start + 86399 * kTicksPerSecond, 1},
      {kDay, start + 86400 * kTicksPerSecond, 0},
      {kDay, start + 900000 * kTicksPerSecond, 0},
      {kDay, start - 1, 86400},  // set back: no time passed, not ready
      {kDay, start - 2 * 86400 * kTicksPerSecond, 86400},
      {kDay, 0, 86400},
      {0, start, 0},
      {-5, start, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IapTimer::SecondsLeft(c.msToWait, start, c.now), c.left) << c.now;
}

TEST(StoreTimerRules, TickAndResetTexts) {
  struct Case {
    double left;
    const char* tick;
    const char* reset;
    double next;
  };
  // ResetText cuts to whole minutes and TickText shows one minute more, with the carry into the
  // hour: 3599.5 is 59 whole minutes, so the tick reads 1h 00m. The last column is the remainder
  // within the minute, 7530 - 125 * 60 = 30, after which the minute changes.
  const Case cases[] = {
      {7530, "2h 06m ", "2h 05m ", 30},  // 2 h 5 min 30 s
      {30, "0h 01m ", "0h 00m ", 30},       {0, "0h 01m ", "0h 00m ", 0},        {60, "0h 02m ", "0h 01m ", 0},
      {3599.5, "1h 00m ", "0h 59m ", 59.5},  // the minute under way of the last hour
      {86400, "24h 01m ", "24h 00m ", 0},   {86399, "24h 00m ", "23h 59m ", 59},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IapTimer::TickText(c.left), c.tick) << c.left;
    EXPECT_EQ(IapTimer::ResetText(c.left), c.reset) << c.left;
    EXPECT_DOUBLE_EQ(IapTimer::NextTickIn(c.left), c.next) << c.left;
  }
}

TEST(ExtraCardRules, SlotsTakeABombAPlaneAGunThenBombs) {
  const int expected[] = {0, 1, 2, 0, 0, 0};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(IapCanvas::SlotCategory(slot), expected[slot]) << slot;
}

TEST(ExtraCardRules, ATileIsBoughtOnceWithEnoughCash) {
  struct Case {
    bool bought;
    int cash, price;
    bool can;
  };
  // Cash equal to the price is enough, one less is not, and a tile already bought stays refused
  // however much cash there is.
  const Case cases[] = {{false, 15000, 15000, true}, {false, 14999, 15000, false}, {false, 99999, 15000, true},
                        {true, 99999, 15000, false}, {false, 0, 0, true},          {false, 0, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ShopExtraCards::CanBuy(c.bought, c.cash, c.price), c.can) << c.cash << " for " << c.price;
}

}  // namespace
