// The drop of the stack: the clearing of the drop zone, the end zone placed
// at the stack's depth and the delayed end collider of the upgrade-stats mode.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/testing/World.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/stack/BombDropObstacleClearer.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {
// Asking for the base class lets one helper serve the box and the sphere colliders.
Collider* ColliderOf(eng::testing::World& world, const char* name) {
  return world.FindObject(name)->GetComponent<Collider>();
}
}  // namespace

TEST(BombDropObstacleClearerTest, ObstaclesInRangeShrinkAwayAndARowIsClearedWhole) {
  eng::testing::World world;
  // The distances are chosen around the radius of 15: Obs is 5 away, Drone about 8.5 and FarObs
  // 40. Gate0 lies at 14, but Gate1 is 20 further along the row, at 34, so it can only be cleared
  // through its parent.
  world.Load(R"({"objects": [
    {"id": "c", "name": "Clearer", "components": [{"type": "BombDropObstacleClearer"}]},
    {"id": "o", "name": "Obs", "tag": "obs", "transform": {"p": [0, 0, 5]}, "components": [{"type": "BoxCollider"}]},
    {"id": "d", "name": "Drone", "tag": "Drones", "transform": {"p": [3, 0, -8]}, "components": [{"type": "SphereCollider"}]},
    {"id": "f", "name": "FarObs", "tag": "bigobs", "transform": {"p": [0, 0, 40]}, "components": [{"type": "BoxCollider"}]},
    {"id": "u", "name": "Untagged", "transform": {"p": [0, 0, 2]}, "components": [{"type": "BoxCollider"}]},
    {"id": "r", "name": "Row", "transform": {"p": [0, 0, 14]}, "components": [{"type": "ringsParent"}], "children": [
      {"id": "g0", "name": "Gate0", "components": [{"type": "BoxCollider"}]},
      {"id": "g1", "name": "Gate1", "transform": {"p": [0, 0, 20]}, "components": [{"type": "BoxCollider"}, {"type": "Animator"}]}]}
  ]})");
  world.Frames(1);
  auto* clearer = world.Find<BombDropObstacleClearer>("Clearer");
  ASSERT_TRUE(clearer);
  // The scene sets no fields, so these are the component's defaults. The positions above and the
  // waits below rely on them.
  EXPECT_FLOAT_EQ(clearer->_radius, 15);
  EXPECT_FLOAT_EQ(clearer->_scaleDuration, 0.35f);
  world.Seconds(0.2f);
  EXPECT_TRUE(ColliderOf(world, "Obs")->enabled()) << "nothing is cleared before the drop";

  clearer->Activate();
  world.Frames(1);
  // The colliders are off after a single frame, long before the 0.35 s shrink is over, so an
  // obstacle stops blocking while it can still be seen.
  EXPECT_FALSE(ColliderOf(world, "Obs")->enabled());
  EXPECT_FALSE(ColliderOf(world, "Drone")->enabled());
  EXPECT_TRUE(ColliderOf(world, "FarObs")->enabled()) << "out of range";
  EXPECT_TRUE(ColliderOf(world, "Untagged")->enabled()) << "not an obstacle and in no row";
  EXPECT_FALSE(ColliderOf(world, "Gate0")->enabled());
  EXPECT_FALSE(ColliderOf(world, "Gate1")->enabled()) << "the whole row goes, its far gate too";
  EXPECT_FALSE(world.FindObject("Gate1")->GetComponent<Animator>()->enabled());
  world.Seconds(0.5f);
  EXPECT_NEAR(world.FindObject("Obs")->transform()->localScale().x, 0, 1e-4f);
  // The row object itself is scaled down, which takes its gates along as children.
  EXPECT_NEAR(world.FindObject("Row")->transform()->localScale().x, 0, 1e-4f);
  EXPECT_NEAR(world.FindObject("Untagged")->transform()->localScale().x, 1, 1e-4f);

  clearer->Deactivate();
  EXPECT_FALSE(clearer->IsActive());
  // FarObs is moved to a distance of 4, well inside the radius. If its collider stays on now, that
  // is due to the clearer being inactive and not to the range.
  ColliderOf(world, "FarObs")->transform()->set_position(Vec3(0, 0, 4));
  world.Frames(2);
  EXPECT_TRUE(ColliderOf(world, "FarObs")->enabled()) << "an inactive clearer clears nothing";
}

namespace {
// A stack in the global-upgrade-stats mode or out of it, with an end zone far
// ahead, a delayed end collider and a clearer.
struct DropFixture : ::testing::TestWithParam<bool> {
  eng::testing::World world;
  newrocketContrlr* stack = nullptr;
  void SetUp() override {
    const bool stats = GetParam();
    // The mode needs this remote value, set before the load, as well as the plane-phase flag set
    // after it. The last ASSERT in SetUp makes sure that the two together gave the mode the test
    // is named for.
    if (stats) world.sdk().remoteValues["upgrade_stats_eb"] = "true";
    world.AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig", "fields": {
        "fuel": {"maxLevel": 2, "minValue": 3, "maxValue": 3}, "fuelConsumptionRate": 0}})");
    // The end collider is loaded disabled, so the test can see when it is switched on. The clearer
    // sits on the stack's own object, which is why the test finds it under "Stack".
    world.Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]},
      {"id": "end", "name": "End", "transform": {"p": [0, 0, 200]}},
      {"id": "rm", "name": "RM", "components": [{"type": "ringmanager", "fields": {"EndPart": {"ref": "end"}}}]},
      {"id": "ec", "name": "EndCollider", "components": [{"type": "BoxCollider", "enabled": false}]},
      {"id": "s", "name": "Stack", "components": [
        {"type": "newrocketContrlr", "fields": {"rM": {"ref": "rm#ringmanager"}, "playerEndCollider": {"ref": "ec#BoxCollider"},
          "_playerEndColliderDelay": 2, "_obstacleClearer": {"ref": "s#BombDropObstacleClearer"}}},
        {"type": "BombDropObstacleClearer"}]}
    ]})");
    UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(stats);
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    ASSERT_TRUE(stack);
    ASSERT_EQ(UpgradeStatsManager::IsFeatureEnabled(), stats);
  }
  void TearDown() override { UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false); }
};
}  // namespace

TEST_P(DropFixture, TheDropClearsItsZoneUntilTheBombPhaseAndPlacesTheEndZone) {
  const bool stats = GetParam();
  auto* clearer = world.Find<BombDropObstacleClearer>("Stack");
  Transform* end = world.FindObject("End")->transform();
  Collider* endCollider = ColliderOf(world, "EndCollider");
  // The clearer is active as soon as the call returns, before any frame, although the drop
  // sequence itself starts a second later.
  stack->DropBomb();
  EXPECT_TRUE(clearer->IsActive());
  // The waits add up to 1.2, 1.6, 2.6 and 3.2 s after the drop, which is 0.2, 0.6, 1.6 and 2.2 s
  // into the sequence. Changing one wait moves all the later checks.
  world.Seconds(1.2f);  // the drop sequence has begun (1 s after the drop)
  EXPECT_EQ(endCollider->enabled(), !stats) << "the upgrade-stats mode waits its delay";
  EXPECT_NEAR(end->position().z, 200, 1e-4f);
  world.Seconds(0.4f);  // past 0.5 s of the sequence
  if (stats) {
    // The stack has no position of its own in the scene, so it starts at 0. A band of 20 either
    // way is enough to tell its depth from the 200 where the end zone began.
    EXPECT_LT(end->position().z, 20) << "the end zone waits at the stack's depth";
    EXPECT_GT(end->position().z, -20);
  } else {
    EXPECT_NEAR(end->position().z, 200, 1e-4f) << "only the upgrade-stats mode moves the end zone";
  }
  EXPECT_TRUE(clearer->IsActive());
  world.Seconds(1.0f);  // past 1.5 s of the sequence: the bomb phase
  EXPECT_TRUE(stack->isAttackLevel);
  EXPECT_FALSE(clearer->IsActive());
  // This takes the sequence to 2.2 s, past the delay of 2 s. In the classic mode the collider was
  // already on at the first check and must simply have stayed on.
  world.Seconds(0.6f);
  EXPECT_TRUE(endCollider->enabled()) << "on once its delay has passed";
}

// Bool runs the test with false and then true. The function gives the two runs readable names,
// which must differ from each other.
INSTANTIATE_TEST_SUITE_P(Modes, DropFixture, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("UpgradeStats") : std::string("Classic");
});
