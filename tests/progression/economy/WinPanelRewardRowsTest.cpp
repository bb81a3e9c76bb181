// The win panel as shipped: the meter's needle reports its segments as it
// sweeps, and the boost and brick rows follow the base's state.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/economy/LevelRewards.h"
#include "progression/economy/moneymeter.h"
#include "run/hud/BattleWinPanel.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

const char* kPanel = "HUD/Canvas/WinPanel";

// The world is held by pointer and made in Boot, so a test can start the whole game again with
// another remote value.
class WinPanelRows : public ::testing::Test {
 protected:
  // The remote value is set before booting so that start-up code sees it. A failed assertion in
  // here leaves Boot but not the calling test, which then goes on with its own checks.
  void Boot(const char* baseExperiment = "false") {
    world_ = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world_->sdk().remoteValues["base_start_power_eb"] = baseExperiment;
    eng::testing::World& world = *world_;
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  }
  // Reads the row's own flag, so rows can be checked while the win panel itself is closed. A wrong
  // path is reported as a failure and counts as hidden instead of crashing.
  bool Shown(const std::string& path) {
    GameObject* go = world_->FindObject(std::string(kPanel) + "/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go && go->activeSelf();
  }
  std::unique_ptr<eng::testing::World> world_;
};

TEST_F(WinPanelRows, TheNeedleSweepsOverTheSegmentsAndTheButtonsShowTheProducts) {
  Boot();
  eng::testing::World& world = *world_;
  GameObject* panel = world.FindObject(kPanel);
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  const auto cash = panel->transform()->Find("Meter")->gameObject()->GetComponents<moneymeter>();
  ASSERT_EQ(cash.size(), 2u) << "a cash and a brick meter on the one needle";
  std::set<float> seen;
  // About 2.2 seconds at 60 frames a second, sampled every frame so that no segment is passed over
  // between two looks.
  for (int frame = 0; frame < 130; ++frame) {
    world.Frames(1);
    seen.insert(cash[0]->multiVal);
    EXPECT_EQ(cash[0]->multiVal, cash[1]->multiVal);
  }
  // Comparing the whole set also rules out a value from outside the segments, such as a 0 before
  // the needle's first report.
  EXPECT_EQ(seen, (std::set<float>{2, 3, 5})) << "every segment is reported in one sweep";
  const std::string label = world.Find<Text>(std::string(kPanel) + "/Meter/Multiply/Text")->text;
  EXPECT_EQ(label, "+" + std::to_string(static_cast<int>(cash[0]->reward * cash[0]->multiVal)));
}

TEST_F(WinPanelRows, TheBoostAndBrickRowsFollowTheBase) {
  struct Case {
    bool attacked;
    const char* experiment;  // base_start_power_eb
    bool boostRow, boostValue, damaged, icon;
  };
  // The two inputs act separately: the experiment hides the boost row when on, while the attack
  // swaps the value and the icon for the damaged mark. Flags inside a hidden row are still set, as
  // the second and fourth rows show.
  const Case cases[] = {
      {false, "false", true, true, false, true},
      {false, "true", false, true, false, true},
      {true, "false", true, false, true, false},
      {true, "true", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attacked ? "attacked" : "intact") + ", experiment " + c.experiment);
    Boot(c.experiment);
    // Borrowed from the panel, so it is fetched again after each Boot.
    auto* rows = world_->Find<BattleWinPanel>(kPanel)->levelRewards.get();
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(Shown("Bricks")) << "hidden until bricks are in play";
    // The caller tells the rows about the base by choosing one of these two calls; either one also
    // brings up the brick row.
    if (c.attacked)
      rows->BaseAttacked();
    else
      rows->EnableSecoundCurrecny();
    EXPECT_TRUE(Shown("Bricks"));
    EXPECT_TRUE(Shown("Bricks/MultiplyBricks")) << "the brick meter's button comes with the brick row";
    EXPECT_EQ(Shown("Boost"), c.boostRow);
    EXPECT_EQ(Shown("Boost/Text"), c.boostValue);
    EXPECT_EQ(Shown("Boost/Damaged"), c.damaged);
    EXPECT_EQ(Shown("Boost/Icon"), c.icon);
  }
}

}  // namespace
