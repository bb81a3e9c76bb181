// The offer panel as shipped: it shows the offer's title, exactly the rows of
// what the offer gives with their amounts, its badge and its icon group, and
// the countdown only for the six-hour offer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "shop/store/IAPOfferPanel.h"
#include "shop/store/ProductItemEntity.h"
#include "tests/support/ProjectData.h"

namespace {

// Prefix for the lookups in the fixture. It follows the scene the test loads, with the panel's
// template parented to the object named Canvas, and it ends in a slash so that a child path can be
// appended as it is.
constexpr const char* kBody = "Canvas/OfferPanel/Body/";

// One offer with the look expected of it. The five flags follow the order of the panel's item
// rows. cashText is compared only where cash is true, so the cases without cash leave it "".
struct Case {
  const char* name;
  ProductItemEntity offer;
  bool noAds, cash, cards, bricks, skips;
  const char* cashText;
  const char* activeGroup;  // the one icon group shown, or ""
  bool sale, best, countdown;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Cards come before cash in the parameter list. Offer("MEGA", false, 130, 999, 1, 0, ...)
// therefore gives 130 cards, 999 cash, 1 brick and no skips. These neighbours are all int, so
// swapped arguments still compile.
ProductItemEntity Offer(const char* name, bool noAds, int cards, int cash, int bricks, int skips,
                        ProductItemEntity::TagType tag, int group) {
  ProductItemEntity e;
  e.id = "B-2";
  e.name = name;
  e.noAds = noAds;
  e.cards = cards;
  e.cachs = cash;
  e.bricks = bricks;
  e.skipIts = skips;
  e.tag = tag;
  e.topIconGroupId = group;
  return e;
}

using Tag = ProductItemEntity::TagType;

class IAPOfferPanelTest : public ::testing::TestWithParam<Case> {
 protected:
  // Gives false for an object that is absent as well as for one hidden by its own switch or by a
  // parent's.
  bool Active(const std::string& path) const {
    const eng::GameObject* o = world.FindObject(std::string(kBody) + path);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    const auto* t = world.Find<eng::Text>(std::string(kBody) + path);
    return t ? t->text : "<none>";
  }
  eng::testing::World world{test_support::ProjectDataConfig()};
};

TEST_P(IAPOfferPanelTest, ShowsWhatTheOfferGives) {
  const Case& c = GetParam();
  world.Load(R"({"objects": [{"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
                             {"id": "p", "template": "templates/shop/OfferPanel", "parent": "canvas"}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  auto* panel = world.Find<IAPOfferPanel>("Canvas/OfferPanel");
  ASSERT_NE(panel, nullptr);
  // Active() looks at the whole parent chain, so the panel itself has to be on before the state of
  // a row can show.
  panel->gameObject()->SetActive(true);
  panel->Show(c.offer);
  world.Frames(1);
  EXPECT_EQ(TextOf("Title"), c.offer.name);
  EXPECT_EQ(Active("Items/NoAds"), c.noAds);
  EXPECT_EQ(Active("Items/Cash"), c.cash);
  EXPECT_EQ(Active("Items/Cards"), c.cards);
  EXPECT_EQ(Active("Items/Bricks"), c.bricks);
  EXPECT_EQ(Active("Items/SkipTickets"), c.skips);
  if (c.cash) {
    EXPECT_EQ(TextOf("Items/Cash/Count"), c.cashText);
  }
  // An activeGroup of "Group3" makes the comparison true for that group alone, so the other three
  // must be hidden. With "" it is false four times and no group may show.
  for (const char* g : {"Group1", "Group2", "Group3", "Group4"})
    EXPECT_EQ(Active(g), std::string(g) == c.activeGroup) << g;
  EXPECT_EQ(Active("Sale"), c.sale);
  EXPECT_EQ(Active("BestValue"), c.best);
  EXPECT_EQ(Active("TimeCount"), c.countdown);
  EXPECT_FALSE(Active("TimerBox"));
  EXPECT_EQ(TextOf("Take/Text"), "TAKE OFFER");
  EXPECT_EQ(TextOf("NoThanks/Text"), "NO THANKS");
}

// The cash amounts sit on both sides of the thousands separator: 999 stays "999", 1000 becomes
// "1,000". Groups 0 and 5 lie just outside the four that exist. Offer() gives every case the same
// id, and the countdown is expected only for the offer with icon group 4.
INSTANTIATE_TEST_SUITE_P(
    Offers, IAPOfferPanelTest,
    ::testing::Values(Case{"CashAndSkips", Offer("STARTER PACK", false, 0, 1000, 0, 2, Tag::Sale, 1), false, true,
                           false, false, true, "1,000", "Group1", true, false, false},
                      Case{"NoAdsOnly", Offer("NO ADS", true, 0, 0, 0, 0, Tag::None, 2), true, false, false, false,
                           false, "", "Group2", false, false, false},
                      Case{"CardsAndBricks", Offer("MEGA", false, 130, 999, 1, 0, Tag::BestValue, 3), false, true, true,
                           true, false, "999", "Group3", false, true, false},
                      Case{"SixHourOffer", Offer("TIMED", false, 0, 1234567, 0, 0, Tag::None, 4), false, true, false,
                           false, false, "1,234,567", "Group4", false, false, true},
                      Case{"GroupOutOfRange", Offer("ODD", false, 0, 1, 0, 0, Tag::None, 5), false, true, false, false,
                           false, "1", "", false, false, false},
                      Case{"GroupZero", Offer("ZERO", false, 0, 0, 0, 1, Tag::None, 0), false, false, false, false,
                           true, "", "", false, false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
