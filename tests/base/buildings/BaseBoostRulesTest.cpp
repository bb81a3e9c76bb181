// The remote base boosts as the base screen shows them: the percent of a
// boost at a base level (halves to even), the discount's limits, the texts
// of the last enabled boost, the upgrade panel's lines and height, and the
// boost bar's picture; and the shipped base scene with two boosts on.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/PlayerBase.h"
#include "base/buildings/BaseBoostRules.h"
#include "engine/scene/MediaAssets.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

namespace {

using Kind = BaseBoostRules::Kind;
using Boost = BaseBoostRules::Boost;

// Value gives a factor, base + step x level, and Percent turns its distance from 1 into whole
// percents: 1 + 0.05 x 3 = 1.15 shows 15. Only the discount is limited, to between 0 and
// discountMax, which is why a factor of 0.9 shows -10 for cards but 0.8 shows 0 for the discount.
TEST(BaseBoostRules, APercentIsTheValueTimesAHundredWithHalvesToEven) {
  struct Case {
    Boost boost;
    int level;
    float discountMax;
    int percent;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bases 1.125 and 1.375 have exact binary forms, so their products really end in a half and
  // test the tie rule. A base such as 1.155 would be slightly off and would not. The NaN row needs
  // its own handling, because every ordering comparison with NaN is false and a simple clamp can
  // let it through.
  const Case cases[] = {
      {{Kind::GatePower, 1.125f, 0}, 0, 0.3f, 12},    // 12.5 rounds to the even 12
      {{Kind::GatePower, 1.125f, 0}, 9, 0.3f, 12},    // no step: every level alike
      {{Kind::StartPower, 1.375f, 0}, 0, 0.3f, 38},   // 37.5 rounds to the even 38
      {{Kind::StartPower, 1.f, 0.05f}, 0, 0.3f, 0},   // level 0: base - 1
      {{Kind::StartPower, 1.f, 0.05f}, 3, 0.3f, 15},  // + 3 steps
      {{Kind::ExtraCards, 0.9f, 0}, 0, 0.3f, -10},    // a factor below 1 shows a loss
      {{Kind::Discount, 1.f, 0.05f}, 4, 0.3f, 20},    // within the limit
      {{Kind::Discount, 1.f, 0.05f}, 6, 0.3f, 30},    // at the limit
      {{Kind::Discount, 1.f, 0.05f}, 20, 0.3f, 30},   // held at the limit
      {{Kind::Discount, 0.8f, 0}, 0, 0.3f, 0},        // held at 0
      {{Kind::Discount, nan, 0}, 0, 0.3f, 0},         // bad remote data: 0
      {{Kind::Discount, 1.f, 0.05f}, 4, 0.f, 0},      // no discount allowed
  };
  for (const Case& c : cases) {
    // The trace names the failing row, since the percents alone repeat between rows.
    SCOPED_TRACE(std::to_string(c.boost.base) + " + " + std::to_string(c.boost.step) + " x " + std::to_string(c.level));
    EXPECT_EQ(BaseBoostRules::Percent(BaseBoostRules::Value(c.boost, c.level, c.discountMax)), c.percent);
  }
}

// The next text is the same boost one level higher. With several boosts the order of the list
// decides, not their size or kind, so the callers must keep the order in which boosts are enabled.
TEST(BaseBoostRules, TheTextsShowTheLastEnabledBoostNowAndAfterTheNextBuilding) {
  const std::vector<Boost> power{{Kind::StartPower, 1.f, 0.05f}};
  EXPECT_EQ(BaseBoostRules::PercentTexts(power, 2, 0.3f).now, "10%");
  EXPECT_EQ(BaseBoostRules::PercentTexts(power, 2, 0.3f).next, "15%");
  const std::vector<Boost> two{{Kind::StartPower, 1.f, 0.05f}, {Kind::Discount, 1.f, 0.1f}};
  EXPECT_EQ(BaseBoostRules::PercentTexts(two, 2, 0.3f).now, "20%") << "the discount, enabled last, wins";
  EXPECT_EQ(BaseBoostRules::PercentTexts(two, 2, 0.3f).next, "30%") << "the next one is held at the limit too";
  // Level 4 would give 1 + 0.1 x 4, or 40%, so this row shows the limit at work, while the step
  // from level 2 to 3 only just reaches it.
  EXPECT_EQ(BaseBoostRules::PercentTexts(two, 3, 0.3f).next, "30%");
  // An empty text tells the caller that there is no remote boost to show.
  EXPECT_TRUE(BaseBoostRules::PercentTexts({}, 2, 0.3f).now.empty());
}

TEST(BaseBoostRules, TheUpgradePanelHasALinePerBoostAndGrowsWithThem) {
  const std::vector<Boost> all{{Kind::StartPower, 1.125f, 0},
                               {Kind::ExtraCards, 1.f, 0.1f},
                               {Kind::GatePower, 1.2f, 0},
                               {Kind::Discount, 1.f, 0.1f}};
  // The two strings are read side by side, so both need the same number of lines in the same
  // order, each closed by a newline. The discount carries a minus because it lowers a cost,
  // although its factor is above 1 like the others.
  const auto lines = BaseBoostRules::UpgradeLines(all, 1, 0.3f);
  EXPECT_EQ(lines.message, "Bomb Power\nMore Cards\nGate Power\nUpgrade Costs\n");
  EXPECT_EQ(lines.boost, "+12%\n+10%\n+20%\n-10%\n");
  // The height is 232 plus 75 for each boost: 232 + 2 x 75 = 382.
  EXPECT_EQ(BaseBoostRules::PanelHeight(0), 232.f);
  EXPECT_EQ(BaseBoostRules::PanelHeight(2), 382.f);
  EXPECT_EQ(BaseBoostRules::PanelHeight(4), 532.f);
}

// One boost gives the number of its kind, from 2 to 5. More than one gives 6 whatever the kinds
// are, and none gives 0. The number ends up as the suffix of the sprite's name, as in
// BaseProgressBar_6.
TEST(BaseBoostRules, TheBarPictureNamesTheOneBoostOrTheirSum) {
  struct Case {
    std::vector<Boost> boosts;
    int picture;
  };
  const Case cases[] = {
      {{}, 0},
      {{{Kind::StartPower, 1, 0}}, 2},
      {{{Kind::ExtraCards, 1, 0}}, 3},
      {{{Kind::GatePower, 1, 0}}, 4},
      {{{Kind::Discount, 1, 0}}, 5},
      {{{Kind::StartPower, 1, 0}, {Kind::Discount, 1, 0}}, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(BaseBoostRules::BarPicture(c.boosts), c.picture);
}

// The shipped scene with the remote holder that the boot scene keeps alive.
std::string BoostedBaseScene() {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Base.scene.json");
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  const std::string objects = "\"objects\": [";
  // The two holders go in right behind the opening bracket, so the search text must match the
  // file's spacing exactly. The inserted text ends in a comma, which is valid JSON only because
  // other objects follow it.
  text.insert(text.find(objects) + objects.size(),
              R"({"id": "rcBoost", "components": [{"type": "OV_RemoteConfigHelper"}]},
                 {"id": "abBoost", "components": [{"type": "ABmanager"}]},)");
  return text;
}

TEST(BaseBoostScene, TwoBoostsShowTheirSumsPictureHideThePercentsAndSizeThePanel) {
  test_support::TempFolder dir("player-base-boosts");
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  // Each scene test has its own temporary data folder, so state saved by another run cannot change
  // the result.
  cfg.dataRoot = dir.path();
  eng::testing::World world(cfg);
  eng::Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  // The count is set above the sixty SpawnBrick calls made further down, so that they can finish a
  // building.
  eng::Prefs::SetInt("brickNoPref", 100);
  // Prefs and remote values are in place before Load, because the components read them while the
  // scene starts. Start power gets a step but no base, and gate power a base but no step, so only
  // the first one grows with the base level.
  world.sdk().remoteValues["base_start_power_eb"] = "true";
  world.sdk().remoteValues["base_start_power_step_eb"] = "0.05";
  world.sdk().remoteValues["base_gate_power_mult_eb"] = "true";
  world.sdk().remoteValues["base_gate_power_mult_base_eb"] = "1.125";
  world.Load(BoostedBaseScene());
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(2);
  auto* pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
  ASSERT_TRUE(pb);
  const std::string bar = "/========= UI ============/PlayerBaseCanvas/BasePanel/BuildingBar/";
  const auto* unlocked = world.Find<eng::Image>(bar + "UnlockedProgressBar");
  const auto* locked = world.Find<eng::Image>(bar + "LockedProgressbar");
  // The sprites are checked with the images, since both names are read through them below.
  ASSERT_TRUE(unlocked && locked && unlocked->sprite && locked->sprite);
  EXPECT_TRUE(unlocked->gameObject()->activeSelf());
  EXPECT_EQ(unlocked->sprite->name(), "BaseProgressBar_6");
  EXPECT_EQ(locked->sprite->name(), "LockedBaseProgressBar_6");
  // With more than one boost the bar's picture stands in for the percents. The texts are hidden
  // but still written, which the next check on the text relies on.
  EXPECT_FALSE(pb->BoostPercentText->gameObject()->activeSelf());
  EXPECT_FALSE(pb->nextBoostPercentText->gameObject()->activeSelf());
  EXPECT_EQ(pb->BoostPercentText->text, "12%") << "gate power, the last enabled";
  // A completed building: the upgrade panel lists both boosts at level 1.
  for (int i = 0; i < 60; ++i) pb->SpawnBrick();
  world.Seconds(1);
  // The rest depends on level 1, so the test stops here if the building was not finished.
  ASSERT_EQ(pb->baseLevelNopref, 1);
  EXPECT_EQ(pb->BaseUpgradeMessageText->text, "Bomb Power\nGate Power\n");
  // Start power is 1 + 0.05 x 1, so +5%. Gate power has no step and stays at 12.5, which rounds to
  // the even 12.
  EXPECT_EQ(pb->BaseUpgradeBoostText->text, "+5%\n+12%\n");
  const auto* panel = pb->baseUpgradePanel->GetComponent<eng::RectTransform>();
  EXPECT_EQ(panel->sizeDelta().x, 749.f);
  // Two boosts need 232 + 2 x 75.
  EXPECT_EQ(panel->sizeDelta().y, 382.f);
}

// The holders are in the scene here too, but no remote value enables a boost. The list is
// therefore empty, and the percents come from the saved plain boost instead, 3 now and 5 after the
// next building.
TEST(BaseBoostScene, WithoutRemoteBoostsThePlainBoostShows) {
  test_support::TempFolder dir("player-base-no-boosts");
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  eng::testing::World world(cfg);
  eng::Prefs::SetInt("boostNoPref", 3);
  world.Load(BoostedBaseScene());
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(2);
  auto* pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
  ASSERT_TRUE(pb);
  EXPECT_EQ(pb->BoostPercentText->text, "3%");
  EXPECT_EQ(pb->nextBoostPercentText->text, "5%");
  EXPECT_TRUE(pb->BoostPercentText->gameObject()->activeSelf());
  // With an empty list there is no boost picture to show, so this bar stays hidden while the
  // percent texts are visible, the reverse of the case with two boosts.
  EXPECT_FALSE(
      world.FindObject("/========= UI ============/PlayerBaseCanvas/BasePanel/BuildingBar/UnlockedProgressBar")
          ->activeSelf());
}

}  // namespace
