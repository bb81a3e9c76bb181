// The shipped levels with obstacles: each lays its obstacles out from the
// project's templates without a warning and can be flown from the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/gun/bulletMultiplier.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/obstacles/Drones.h"
#include "run/obstacles/obs.h"
#include "run/obstacles/ringaddon.h"
#include "run/obstacles/rocketObs.h"
#include "tests/support/ProjectData.h"

using namespace eng;

// Each level boots in a world of its own from the project's data. The obstacles are counted before
// the run starts, then the level is flown for 20 seconds and the log is searched.
TEST(ObstacleLevelsTest, EachShippedLevelLaysOutItsObstaclesFromTheProjectsTemplates) {
  struct Case {
    int index;  // into the level list: Level01 is 0
    int drones, rockets, barriers, multipliers, smallGroups;
  };
  // Read Case{3, 0, 0, 1, 1, 1} as list index 3 with no drones, no rockets, one barrier, one
  // multiplier and one group of small obstacles.
  for (Case c : {Case{0, 1, 0, 1, 0, 0}, Case{1, 1, 0, 0, 0, 2}, Case{2, 0, 1, 1, 0, 0}, Case{3, 0, 0, 1, 1, 1},
                 Case{4, 1, 1, 0, 0, 1}, Case{5, 1, 0, 1, 0, 0}}) {
    eng::testing::World world(test_support::ProjectDataConfig());
    Prefs::SetInt("rocketLevelNoPref", c.index);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    // Passing true counts inactive objects as well, so a rocket still held for the run start is
    // included.
    EXPECT_EQ(Object::FindObjectsOfType<Drones>(true).size(), static_cast<std::size_t>(c.drones)) << c.index;
    EXPECT_EQ(Object::FindObjectsOfType<rocketObs>(true).size(), static_cast<std::size_t>(c.rockets)) << c.index;
    EXPECT_EQ(Object::FindObjectsOfType<ringaddon>(true).size(), static_cast<std::size_t>(c.barriers)) << c.index;
    EXPECT_EQ(Object::FindObjectsOfType<bulletMultiplier>(true).size(), static_cast<std::size_t>(c.multipliers))
        << c.index;
    int groups = 0;
    // The search also returns groups that are switched off, so each adds its activeSelf as 0 or 1
    // and only those in use are counted.
    for (obs* group : Object::FindObjectsOfType<obs>(true)) groups += group->gameObject()->activeSelf();
    EXPECT_EQ(groups, c.smallGroups) << c.index;
    ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
    world.Seconds(20);
    // Other warnings are tolerated; only an index outside its list fails the level. Errors of any
    // kind fail it.
    for (const std::string& w : world.LogTexts(LogType::Warning))
      EXPECT_EQ(w.find("is outside the list"), std::string::npos) << c.index << ": " << w;
    EXPECT_TRUE(world.LogTexts(LogType::Error).empty()) << c.index;
  }
}
