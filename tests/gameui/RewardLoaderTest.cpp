// The skin reward bar's rules: the step of each bar, the bar held back on a
// displayed level that is a multiple of 5, the percent text, the turn of the
// families, and the offer falling back to the other family.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/World.h"
#include "gameui/reward/RewardLoader.h"
#include "shop/skins/shopItems.h"
#include "shop/shopmanager.h"

namespace {

// StepFor takes its state as arguments, so no scene is needed. With planeupgraded at 0 the step is
// half a bar whatever the other two values are. Otherwise a firstLoad of 0 gives the editor's
// step, and after that unlockedNo picks the step.
TEST(RewardBarRules, EachBarFillsByItsStep) {
  struct Case {
    int planeupgraded, unlockedNo, firstLoad;
    float step;
  };
  // 0.15 differs from the fixed steps 0.5, 0.25 and 0.2, so a case that expects it proves the
  // passed-in value was used.
  const float editor = 0.15f;
  for (const Case& c :
       {Case{0, 0, 0, 0.5f}, Case{0, 4, 1, 0.5f},  // plane-upgrade mode wins
        Case{1, 0, 0, editor},                     // the first bar
        Case{1, 1, 1, 0.25f}, Case{1, 2, 1, 0.25f}, Case{1, 3, 1, editor}, Case{1, 4, 1, 0.2f}, Case{1, 5, 1, 0.25f}}) {
    SCOPED_TRACE(::testing::Message() << c.planeupgraded << " " << c.unlockedNo << " " << c.firstLoad);
    EXPECT_FLOAT_EQ(RewardLoader::StepFor(c.planeupgraded, c.unlockedNo, c.firstLoad, editor), c.step);
  }
}

// The bar is filled by repeated float addition, as in play, because rounding could leave the sum
// off an exact 1. The check comes before each addition, so 0, 0.2, 0.4, 0.6 and 0.8 must all count
// as not full.
TEST(RewardBarRules, FiveStepsOfAFifthFillTheBar) {
  float fill = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(RewardLoader::IsFull(fill)) << i;
    fill += 0.2f;
  }
  EXPECT_TRUE(RewardLoader::IsFull(fill));
  EXPECT_FALSE(RewardLoader::IsFull(0.99f));
}

TEST(RewardBarRules, AFullBarOnEveryFifthLevelIsHeldBack) {
  struct Case {
    float fill;
    int levelNoPref;
    bool held;
  };
  // The displayed level is the preference plus one: 9 shows as level 10 and is held, while 10
  // shows as 11 and is not. An overfull bar of 1.25 is treated like a full one, and 0.75 is not
  // held even on level 10.
  for (const Case& c : {Case{1.0f, 9, true}, Case{1.0f, 4, true}, Case{1.0f, 8, false}, Case{1.0f, 10, false},
                        Case{0.75f, 9, false}, Case{1.25f, 9, true}}) {
    EXPECT_EQ(RewardLoader::IsHeldBack(c.fill, c.levelNoPref), c.held) << c.fill << " " << c.levelNoPref;
  }
}

// An empty fill reads as 100%, so 0 and 1 give the same text. The turn counts 0, 1, 2, 3 and wraps
// to 0.
TEST(RewardBarRules, ThePercentTextAndTheTurns) {
  EXPECT_EQ(RewardLoader::PercentText(0.25f), "25% UNLOCKED");
  EXPECT_EQ(RewardLoader::PercentText(0.2f + 0.2f + 0.2f), "60% UNLOCKED");
  EXPECT_EQ(RewardLoader::PercentText(0), "100% UNLOCKED") << "a bar that has just completed";
  EXPECT_EQ(RewardLoader::PercentText(1), "100% UNLOCKED");
  EXPECT_EQ(RewardLoader::NextTurn(0), 1);
  EXPECT_EQ(RewardLoader::NextTurn(1), 2);
  EXPECT_EQ(RewardLoader::NextTurn(2), 3);
  EXPECT_EQ(RewardLoader::NextTurn(3), 0);
}

// The offer of each turn from lists of one epic and one common card, or
// with one list empty.
TEST(RewardBarOffer, EachTurnOffersItsFamilyAndFallsBackToTheOther) {
  // Turns 0 and 1 belong to the epic family, 2 and 3 to the common one. A fallback also moves the
  // turn to the first one of the other family: turn 0 without epics becomes 2, and turn 3 without
  // commons becomes 0. With both lists empty the turn becomes kNoSkinLeft.
  struct Case {
    int turn;
    bool epicLeft, commonLeft;
    const char* offered;  // "" none
    int turnAfter;
  };
  for (const Case& c :
       {Case{0, true, true, "epic", 0}, Case{1, true, true, "epic", 1}, Case{2, true, true, "common", 2},
        Case{3, true, true, "common", 3}, Case{0, false, true, "common", 2}, Case{3, true, false, "epic", 0},
        Case{1, false, false, "", RewardLoader::kNoSkinLeft}, Case{2, false, false, "", RewardLoader::kNoSkinLeft}}) {
    SCOPED_TRACE(::testing::Message() << "turn " << c.turn << " " << c.epicLeft << c.commonLeft);
    eng::testing::World world;
    // The bar is loaded inactive and assigned by hand further down, after the two lists and the
    // turn have been set for the case.
    world.Load(R"({"objects": [
      {"id": "shop", "components": [{"type": "shopmanager"}]},
      {"id": "epic", "components": [{"type": "shopItems", "fields": {"isEpic": true, "sM": {"ref": "shop#shopmanager"}}}]},
      {"id": "common", "components": [{"type": "shopItems", "fields": {"sM": {"ref": "shop#shopmanager"}}}]},
      {"id": "bar", "active": false, "components": [{"type": "RewardLoader", "fields": {"sM": {"ref": "shop#shopmanager"}}}]}]})");
    auto* shop = world.Find<shopmanager>("shop");
    auto* epic = world.Find<shopItems>("epic");
    auto* common = world.Find<shopItems>("common");
    if (c.epicLeft) shop->epicSkinsShopReward.push_back(epic);
    if (c.commonLeft) shop->commonSkinsShopReward.push_back(common);
    auto* bar = world.Find<RewardLoader>("bar");
    bar->isPlaneReward = c.turn;
    bar->AssignReward();
    const std::string offered = bar->currentReward.get() == epic     ? "epic"
                                : bar->currentReward.get() == common ? "common"
                                                                     : "";
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(bar->isPlaneReward, c.turnAfter);
    // The family flag is compared just when a card was offered; with no offer the test leaves its
    // value open.
    if (!offered.empty()) {
      EXPECT_EQ(bar->isEpic, offered == "epic");
    }
  }
}

}  // namespace
