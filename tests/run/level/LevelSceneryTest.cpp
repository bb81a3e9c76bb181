// The level scene's menu scenery, as shipped.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/testing/World.h"
#include "foundation/environment/ObjPopUpMover.h"
#include "foundation/environment/WrapObjMover.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

// Its clouds drift towards the plane while
// the menu waits, stop when the run starts, and the pop-up clouds rise from
// below into their places.
TEST(LevelSceneryTest, CloudsDriftOnTheMenuAndThePopUpCloudsRiseAtTheStart) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  auto* drift = world.Find<WrapObjMover>("DriftingClouds");
  auto* pop = world.Find<ObjPopUpMover>("PopUpClouds");
  auto* hud = world.Find<IngameUI>("HUD");
  ASSERT_TRUE(drift && pop && hud);
  ASSERT_FALSE(drift->_transformToMove.empty());
  ASSERT_FALSE(pop->_transformToMove.empty());
  Transform* cloud = drift->_transformToMove.front().get();
  Transform* riser = pop->_transformToMove.front().get();
  const float before = cloud->position().z;
  world.Seconds(0.5f);
  EXPECT_LT(cloud->position().z, before) << "the clouds come towards the plane on the menu";
  const float waitingY = riser->position().y;

  hud->StartGame();
  world.Seconds(0.1f);
  const Vec3 stopped = cloud->position();
  world.Seconds(0.5f);
  EXPECT_EQ(cloud->position(), stopped) << "the run's start stops the drift";
  world.Seconds(1.5f);
  EXPECT_GT(riser->position().y, waitingY + 20) << "the pop-up clouds rise into place";
}
