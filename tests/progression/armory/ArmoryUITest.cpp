// The armory screen hands the equipped plane and bomb, at their saved levels,
// to the run: the stack of the level scene starts with the bomb's count and
// power.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/testing/World.h"
#include "progression/armory/ArmoryUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

struct SavedLoadout {
  int bomb, bombLevel;
  int wantCount, wantPower;
};

class ArmoryUIRunStartTest : public ::testing::TestWithParam<SavedLoadout> {};

TEST_P(ArmoryUIRunStartTest, TheLevelStartsWithTheEquippedBombAtItsSavedLevel) {
  const SavedLoadout c = GetParam();
  eng::testing::World world(test_support::ProjectDataConfig());
  std::string upgrades;
  for (int i = 0; i < 8; ++i) upgrades += (i ? "," : "") + std::to_string(i == c.bomb ? c.bombLevel : 0);
  ASSERT_TRUE(
      File::WriteAllText(Application::persistentDataPath() + "/ArmoryRocket.json",
                         R"({"currentRocketNo":)" + std::to_string(c.bomb) +
                             R"(,"totalUnlocked":0,"totalUnlockedList":[true,true,true,false,false,false,false,false],)"
                             R"("nextBaseLevel":0,"upgrades":[)" +
                             upgrades + "]}"));
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  auto* stack = world.Find<newrocketContrlr>("Player");
  auto* plane = world.Find<planeCntrlr>("Plane");
  auto* armory = world.Find<ArmoryUI>("Armory");
  ASSERT_TRUE(stack && plane && armory);
  EXPECT_EQ(armory->currentRocketNo, c.bomb);
  // The plane of a new player at level 0: health 100, room for 50 bombs.
  EXPECT_EQ(plane->planeHealth, 100.f);
  EXPECT_EQ(plane->maxCapacity, 50);
  EXPECT_EQ(stack->spawnCount, c.wantCount);
  EXPECT_EQ(stack->rocketStartPower, c.wantPower);
  EXPECT_EQ(stack->currentLevel, c.wantPower);
}

// Bomb 2 has power 150 and 3 bombs at level 0; each level adds 100 power and
// one bomb.
INSTANTIATE_TEST_SUITE_P(Loadouts, ArmoryUIRunStartTest,
                         ::testing::Values(SavedLoadout{0, 0, 3, 100}, SavedLoadout{2, 2, 5, 350},
                                           SavedLoadout{2, 9, 12, 1050}));

}  // namespace
