// The bars and the stack's display as the level scene places them: found,
// wired and shown by the run on the project's own data.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/level/ringmanager.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

TEST(LevelSceneBarsTest, TheLevelSceneWiresTheBarsAndTheStackDisplay) {
  eng::testing::World world(test_support::ProjectDataConfig());
  world.sdk().remoteValues["6_firemode"] = "true";
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  auto* stack = world.Find<newrocketContrlr>("Player");
  auto* hud = world.Find<IngameUI>("HUD");
  ASSERT_TRUE(stack && hud);

  // The HUD keeps the evolution bar's visual hidden; the gates still take
  // their bomb icon from it.
  EvolutionBar* evolution = stack->rocketM ? stack->rocketM->evolveBar.get() : nullptr;
  ASSERT_TRUE(evolution);
  EXPECT_FALSE(evolution->gameObject()->activeSelf());
  ASSERT_EQ(evolution->RocketImages.size(), 8u) << "one icon row per bomb of the catalogue";
  const Sprite* icon = evolution->GetCurrentRocket(stack->selectedRocketNo, stack->currentRocketVariation);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name(), "Rocket1_Fire_0");

  // Without the upgrade stats the fuel bar stays out of sight.
  ASSERT_TRUE(stack->fuelBarUI);
  EXPECT_FALSE(stack->fuelBarUI->gameObject()->activeSelf());

  FireModeBarUI* bar = hud->FireModeBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->gameObject()->name(), "Fire Mode Bar");
  EXPECT_FALSE(bar->IsShown()) << "hidden on the menu";
  ASSERT_TRUE(stack->LevelDisplayObj && stack->LevelNoText && stack->levelIndiSlider && stack->RocketNoText);
  EXPECT_FALSE(stack->LevelDisplayObj->activeSelf()) << "shown when the run starts";

  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  world.Seconds(1);
  EXPECT_TRUE(stack->LevelDisplayObj->activeSelf());
  EXPECT_EQ(stack->LevelNoText->text, "100") << "the level of the equipped bomb";
  EXPECT_EQ(stack->RocketNoText->text, "3");
  EXPECT_TRUE(bar->IsShown()) << "fire mode is on: the bar slides in at the run start";
  EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 0);
  const Vec3 at = stack->LevelDisplayObj->transform()->localPosition();
  EXPECT_NEAR(at.y, 2.2f, 1e-3f) << "the display floats over the stack";
  // The settings panel's SDK set-up repeats the boot's and only warns so.
  for (const std::string& warning : world.LogTexts(LogType::Warning))
    EXPECT_EQ(warning, "ZKPCore::Setup:: was called already in this lifecycle.");
}
