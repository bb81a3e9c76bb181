// The bomb stack: ring formation, size, power and stars, the pool of bombs,
// running out of bombs, fuel and the HUD's start and developer keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "devtools/DebugModeProtection.h"
#include "engine/testing/World.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/ReviveRefill.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {
// Scene for the StackFixture tests. A reference is written as id#component, so the manager, the
// HUD and the stack can point at one another, and a renamed id has to be changed in every ref that
// uses it. The bomb used as rocketPrefab is inactive and activeRocketList is not filled, so a test
// that needs bombs adds them itself.
constexpr const char* kStack = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true, "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
  {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
  {"id": "fuel", "name": "Fuel", "components": [{"type": "PlaneFuelManager"}]},
  {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "rocketPrefab": {"ref": "bomb#meshRocket"},
     "pC": {"ref": "plane#planeCntrlr"}, "gM": {"ref": "gm#gamemanager"}, "UI": {"ref": "hud#IngameUI"},
     "planeFuelM": {"ref": "fuel#PlaneFuelManager"}, "MultiplyBombCount": 3}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj"}]},
                {"id": "plane", "name": "Plane", "components": [{"type": "planeCntrlr", "fields": {"maxCapacity": 100, "stopPlane": true}}]}]},
  {"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "meshRocket"}]}
]})";

// Loads the scene and runs one frame before the lookups, so the components have had a frame to
// start in when a test touches them. The raw pointers are only borrowed from the world, and a test
// that loads the scene again fetches them anew. A failed assertion here during the normal set-up
// keeps the test body from running.
struct StackFixture : ::testing::Test {
  eng::testing::World world;
  newrocketContrlr* stack = nullptr;
  IngameUI* hud = nullptr;
  void SetUp() override {
    world.Load(kStack);
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(stack && hud);
  }
};
}  // namespace

// With all radius factors at 1 a bomb's distance from the centre equals its ring number. Ring 1
// holds indices 0 to 2 at steps of 360 / 3 = 120 degrees, and ring 2 goes on at steps of 360 / 6 =
// 60. The angle uses the running index, not the place within the ring, so index 3 starts ring 2 at
// 3 x 60 = 180 degrees.
TEST_F(StackFixture, RingsHoldThreeThenSixBombsAtGrowingRadius) {
  stack->radiusX = stack->radiusZ = 1;
  stack->_radiusValue = 1;
  struct Case {
    int i, ring;
    float degrees;
  };
  for (Case c : {Case{0, 1, 0}, Case{1, 1, 120}, Case{2, 1, 240}, Case{3, 2, 180}, Case{4, 2, 240}, Case{5, 2, 300},
                 Case{6, 2, 360}}) {
    // RingPlace returns the position and reports the ring through this argument. The 0 is no valid
    // ring, so a call that left it untouched would fail the check.
    int ring = 0;
    const Vec3 p = stack->RingPlace(c.i, ring);
    const float a = c.degrees * 3.14159265f / 180;
    EXPECT_EQ(ring, c.ring) << c.i;
    // For index 4 this expects ring 2 at 240 degrees: x = 2 x -0.5 = -1 and z = 2 x -0.866 =
    // -1.732.
    EXPECT_NEAR(p.x, c.ring * std::cos(a), 1e-4f) << c.i;
    EXPECT_NEAR(p.z, c.ring * std::sin(a), 1e-4f) << c.i;
  }
}

TEST_F(StackFixture, PowerIsLevelTimesBombsAndGivesTheStars) {
  // The target is set before the bombs and the level, because the star count is read right after
  // those calls with no frame in between. 5 bombs x level 12 = 60, which is 60 % of 100 and gives
  // one star.
  world.Find<gamemanager>("GM")->WinPowerNo = 100;
  stack->AddRocket(5, Vec3::zero, false, false);
  stack->SetStartRockeLevel(12);
  EXPECT_EQ(stack->currentPowerNo, 60);
  EXPECT_EQ(hud->starVal, 1) << "60 % of the target";
  struct Case {
    float power, target;
    int stars;
  };
  // The limits are inclusive: exactly 95 % gives three stars and 94.9 % gives two, exactly 30 %
  // gives one and 29 % none. A target of zero, below zero or NaN gives none whatever the power.
  // NaN needs care because each ordered comparison with it is false, so a test such as target <= 0
  // alone would let it through.
  for (Case c : {Case{95, 100, 3}, Case{94.9f, 100, 2}, Case{70, 100, 2}, Case{30, 100, 1}, Case{29, 100, 0},
                 Case{50, 0, 0}, Case{50, -5, 0}, Case{50, NAN, 0}})
    EXPECT_EQ(IngameUI::StarsFor(c.power, c.target), c.stars) << c.power << " of " << c.target;
}

TEST_F(StackFixture, ALevelWithoutAPositiveTargetLogsOnceAndCountsNoStar) {
  for (float target : {0.f, -5.f, NAN}) {
    // The framework has already run SetUp once. Running it again reloads the scene and refreshes
    // stack and hud, so neither the stars nor a line already logged for one target carries over to
    // the next.
    SetUp();  // a fresh HUD per case
    auto* gm = world.Find<gamemanager>("GM");
    gm->WinPowerNo = target;
    gm->canStart = true;
    // The capture starts after the scene is loaded, so it holds only what the following calls log.
    // Bombs, level and slider are each updated while the target is unusable, yet one line is
    // expected in total.
    test_support::LogCapture log;
    stack->AddRocket(5, Vec3::zero, false, false);
    stack->SetStartRockeLevel(12);
    hud->SetSliderValue();
    EXPECT_EQ(hud->starVal, 0) << target;
    int lines = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching lines.
    for (const std::string& line : log.lines) lines += line.find("power target is not positive") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the run, target " << target;
  }
}

TEST_F(StackFixture, RemovedBombsWaitInThePoolAndAreReused) {
  stack->AddRocket(3, Vec3::zero, false, false);
  ASSERT_EQ(stack->spawnCount, 3);
  // The raw pointer stays usable after the removal because the bomb is switched off and kept, not
  // destroyed. Comparing addresses later proves that the same object came back and not a new copy
  // of the prefab. It also fixes the order: bombs leave from the end of the list.
  meshRocket* last = stack->activeRocketList.back().get();
  stack->RemoveRocket(1, Vec3::zero);
  EXPECT_EQ(stack->spawnCount, 2);
  EXPECT_FALSE(last->gameObject()->activeSelf());
  stack->AddRocket(1, Vec3::zero, false, false);
  EXPECT_EQ(stack->activeRocketList.back().get(), last) << "the pool gives its bomb back";
  EXPECT_TRUE(last->gameObject()->activeSelf());
}

TEST_F(StackFixture, LosingTheLastBombEndsTheRunOnce) {
  stack->AddRocket(1, Vec3::zero, false, false);
  // Cleared first, so that finding it set afterwards shows that the loss of the last bomb stopped
  // the movement.
  stack->stopMovement = false;
  // Asks for three bombs while only one is there. The count has to stop at 0 instead of going to
  // -2, and reaching 0 is what ends the run for the stack, the HUD and the plane together.
  stack->RemoveRocket(3, Vec3::zero);
  EXPECT_EQ(stack->spawnCount, 0);
  EXPECT_TRUE(stack->isDead);
  EXPECT_TRUE(stack->stopMovement);
  EXPECT_TRUE(hud->isEnd);
  EXPECT_TRUE(world.Find<planeCntrlr>("Plane")->hasImmunity);
}

TEST_F(StackFixture, SizeShrinksPastTwentyBombs) {
  // 21 is the first count past the limit of twenty. The scale is read on RocketObj, the parent of
  // the bombs, half a second later and not in the same frame.
  stack->AddRocket(21, Vec3::zero, false, false);
  world.Seconds(0.5f);
  EXPECT_NEAR(world.FindObject("RocketObj")->transform()->localScale().x, 1.4875f, 1e-4f);
}

TEST_F(StackFixture, TheFuelDropsTheStackOnceWhenItRunsOut) {
  auto* fuel = world.Find<PlaneFuelManager>("Fuel");
  stack->StartRocket();
  // The arguments are the amount and the burn rate per second: 1 / 2 = 0.5 s until the tank is
  // empty. Waiting 0.6 s leaves a small margin for the length of a frame.
  fuel->InitWith(1, 2);
  EXPECT_TRUE(fuel->IsActive());
  world.Seconds(0.6f);
  EXPECT_FALSE(fuel->IsActive());
  EXPECT_TRUE(stack->IsBombDropped());
  // InitWith can be called again after a burn. With no fuel or no rate it leaves the burn inactive
  // at once, so there is no division by a zero rate to worry about in the caller.
  fuel->InitWith(0, 2);
  EXPECT_FALSE(fuel->IsActive()) << "no fuel never burns";
  fuel->InitWith(5, 0);
  EXPECT_FALSE(fuel->IsActive()) << "a rate of 0 never burns";
}

TEST_F(StackFixture, DeveloperKeysActOnlyInAnUnlockedSession) {
  // The unlocked state is static and outlives the world, so it is reset before the test and again
  // at its end. Otherwise the result would depend on which tests ran earlier, and an unlocked
  // session would leak into later ones.
  DebugModeProtection::ResetSessionState();
  world.input().KeyDown(KeyCode::W);
  world.Frames(1);
  // The key is released for one frame so that the next KeyDown counts as a new press. Without it
  // the key would simply still be held.
  world.input().KeyUp(KeyCode::W);
  world.Frames(1);
  EXPECT_FALSE(hud->isEnd) << "a player's keyboard does nothing";
  // Closing the password dialog with true is what unlocks the session. After that the same key
  // wins the level at once, with three stars, although the stack has no bombs.
  world.FindObject("HUD")->AddComponent<DebugModeProtection>()->PasswordProtectionClosed(true);
  world.input().KeyDown(KeyCode::W);
  world.Frames(1);
  EXPECT_EQ(hud->starVal, 3);
  EXPECT_TRUE(hud->isEnd && hud->isLastWin);
  DebugModeProtection::ResetSessionState();
}

TEST_F(StackFixture, TheMenuStartsTheRunOnce) {
  hud->StartGame();
  // Clearing the flag by hand makes a repeated start visible: if StartGame ran through again it
  // would set the flag once more. It also shows that the guard does not rest on canStart, which is
  // false at the time of the second call.
  world.Find<gamemanager>("GM")->canStart = false;
  hud->StartGame();
  EXPECT_FALSE(world.Find<gamemanager>("GM")->canStart) << "a second start does nothing";
  world.Find<gamemanager>("GM")->canStart = true;
  EXPECT_FALSE(stack->stopMovement);
  EXPECT_TRUE(world.Find<gamemanager>("GM")->canStart);
}

TEST(UpgradeStatsFlightTest, FuelBurnsAndTheDamageStatShowsOnThePowerWhenTheModeIsOn) {
  eng::testing::World world;
  // The remote value and the asset are put in place before the scene is loaded, so the components
  // find them when they start. Minimum and maximum are equal for each stat, which makes the result
  // the same at every upgrade level: 3 fuel and 7 damage.
  world.sdk().remoteValues["upgrade_stats_eb"] = "true";
  world.AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig", "fields": {"damageFormula": "V2_Additive",
      "fuel": {"maxLevel": 2, "minValue": 3, "maxValue": 3}, "fuelConsumptionRate": 2,
      "damage": {"maxLevel": 2, "minValue": 7, "maxValue": 7}}})");
  world.Load(R"({"objects": [
    {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
    {"id": "ab", "components": [{"type": "ABmanager"}]},
    {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]},
    {"id": "fuel", "name": "Fuel", "components": [{"type": "PlaneFuelManager"}]},
    {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {"planeFuelM": {"ref": "fuel#PlaneFuelManager"}}}]}
  ]})");
  // A static flag that outlives this world. It is set before the first frame and cleared at the
  // end of the test, so that later tests do not start with it on.
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
  world.Frames(1);
  auto* stack = world.Find<newrocketContrlr>("Stack");
  auto* fuel = world.Find<PlaneFuelManager>("Fuel");
  ASSERT_TRUE(UpgradeStatsManager::IsFeatureEnabled());
  // Nothing calls InitWith here: with the mode on, StartRocket itself fills the tank from the
  // config and begins the burn.
  stack->StartRocket();
  EXPECT_TRUE(fuel->IsActive());
  EXPECT_EQ(fuel->MaxFuel(), 3);
  EXPECT_EQ(stack->GetDisplayPower(10), 17) << "the additive damage stat";
  world.Seconds(1.6f);
  EXPECT_TRUE(stack->IsBombDropped()) << "3 fuel at 2 per second runs out after 1.5 s";
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false);
}

TEST(ReviveRefillTest, TheTargetIsEightyPercentAndTheLevelRiseIsTruncated) {
  // The target is 0.8 times the win power and is not clamped, so -10 gives -8.
  for (auto [win, target] : {std::pair{100.f, 80.f}, std::pair{1000.f, 800.f}, std::pair{0.f, 0.f},
                             std::pair{95.f, 76.f}, std::pair{-10.f, -8.f}})
    EXPECT_FLOAT_EQ(ReviveRefill::TargetPower(win), target) << win;
  struct Case {
    float target;
    int bombs, level, levels;
  };
  // The rise is the whole part of |target / bombs - level|. 87 / 10 - 0 = 8.7 gives 8, and level
  // 12 against 80 / 10 = 8 still gives a positive 4. With no bombs the answer is 0, which avoids
  // the division.
  for (Case c : {Case{80, 10, 3, 5}, Case{87, 10, 0, 8}, Case{89.9f, 10, 0, 8}, Case{80, 10, 8, 0}, Case{80, 10, 12, 4},
                 Case{80, 0, 3, 0}})
    EXPECT_EQ(ReviveRefill::LevelsAdded(c.target, c.bombs, c.level), c.levels)
        << c.target << " over " << c.bombs << " at level " << c.level;
  // Bombs are filled up to ten and never taken away: 4 gets 6, while 25 gets 0.
  for (auto [bombs, added] : {std::pair{0, 10}, std::pair{4, 6}, std::pair{9, 1}, std::pair{10, 0}, std::pair{25, 0}})
    EXPECT_EQ(ReviveRefill::BombsAdded(bombs), added) << bombs;
}

TEST_F(StackFixture, AReviveBelowEightyPercentOfTheWinPowerRefillsTheStack) {
  struct Case {
    const char* what;
    int bombs, level;
    int bombsAfter, levelAfter;
  };
  const Case cases[] = {
      // 4 x 3 = 12 below 80: 6 bombs added, then |80 / 10 - 3| = 5 levels.
      {"4 bombs at level 3", 4, 3, 10, 8},
      // 4 x 19 = 76, between 75 % and 80 %: refilled to 10, |8 - 19| = 11 levels.
      {"power 76", 4, 19, 10, 30},
      // 4 x 20 = 80, at the target: nothing.
      {"power 80", 4, 20, 4, 20},
      // 16 x 5 = 80 with enough bombs: nothing.
      {"16 bombs at power 80", 16, 5, 16, 5},
      // 12 x 6 = 72: no bombs added, |80 / 12 - 6| = 0.67 truncated to 0.
      {"12 bombs at level 6", 12, 6, 12, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads the scene again so that bombs and level do not add up from one case to the
    // next, and the pointers are fetched anew for the same reason.
    world.Load(kStack);
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(stack && hud);
    world.Find<gamemanager>("GM")->WinPowerNo = 100;
    stack->AddRocket(static_cast<float>(c.bombs), Vec3::zero, false, false);
    stack->SetStartRockeLevel(c.level);
    ASSERT_EQ(stack->spawnCount, c.bombs);
    // The order inside the refill matters: bombs come first and the level rise is worked out with
    // the new count. For 4 bombs at level 3 the divisor is 10, giving 5 levels; with the old count
    // it would be |80 / 4 - 3| = 17.
    stack->Revive();
    EXPECT_EQ(stack->spawnCount, c.bombsAfter);
    EXPECT_EQ(stack->currentLevel, c.levelAfter);
    EXPECT_EQ(stack->currentPowerNo, c.bombsAfter * c.levelAfter);
    // The two stars are set by the revive and do not follow from the power. Case two ends at 10 x
    // 30 = 300 of 100, which StarsFor would rate with three.
    EXPECT_EQ(hud->starVal, 2) << "a revived run shows two stars";
  }
}

TEST(UpgradeStatsFlightTest, TheDamageStatOnThePowerIsTruncated) {
  struct Case {
    const char* formula;
    const char* damage;
    int base, shown;
  };
  // The fraction is cut off, not rounded: 7 x 1.25 = 8.75 shows 8 and 10 + 7.9 = 17.9 shows 17. A
  // base of 0 stays 0 when multiplied but shows 7 with the additive formula.
  for (Case c : {Case{"V1_Multiplicative", "1.25", 10, 12}, Case{"V1_Multiplicative", "1.25", 7, 8},
                 Case{"V1_Multiplicative", "1.25", 4, 5}, Case{"V1_Multiplicative", "1.25", 0, 0},
                 Case{"V2_Additive", "7.9", 10, 17}, Case{"V2_Additive", "7.9", 0, 7}}) {
    SCOPED_TRACE(std::string(c.formula) + " " + c.damage + " on " + std::to_string(c.base));
    // A new world for each case, because formula and damage come from the config asset and that
    // has to exist before the scene is loaded.
    eng::testing::World world;
    world.sdk().remoteValues["upgrade_stats_eb"] = "true";
    world.AddFile("assets/stats.asset.json",
                  std::string(R"({"type": "UpgradeStatsConfig", "fields": {"damageFormula": ")") + c.formula +
                      R"(", "damage": {"maxLevel": 2, "minValue": )" + c.damage + R"(, "maxValue": )" + c.damage +
                      "}}}");
    world.Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]},
      {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr"}]}
    ]})");
    UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
    world.Frames(1);
    auto* stack = world.Find<newrocketContrlr>("Stack");
    ASSERT_TRUE(stack && UpgradeStatsManager::IsFeatureEnabled());
    EXPECT_EQ(stack->GetDisplayPower(c.base), c.shown);
    // Cleared inside the loop because the flag is static and the next case sets up its own world.
    UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false);
  }
}
