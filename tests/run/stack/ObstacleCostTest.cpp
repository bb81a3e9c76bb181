// What each obstacle costs the bomb stack that runs into it: the table by tag
// and phase, the enemy bullet that takes its drone along, and the contact
// handler paying exactly that cost.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/ObstacleCost.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

// The phase changes neither kind nor number of bombs, only the side effects. A plane hit and the
// hiding of the drone bar happen in flight alone. A big obstacle is the exception: it costs three
// bombs and spares the plane in both phases.
TEST(ObstacleCostTest, EachObstacleCostsItsBombsAndAPlaneHitOnlyInFlight) {
  struct Case {
    const char* tag;
    bool bombPhase;
    ObstacleKind kind;
    ObstacleOutcome outcome;
    int bombs;
    bool planeHit, droneBar;
  };
  using K = ObstacleKind;
  using O = ObstacleOutcome;
  const std::vector<Case> cases{
      {"obs", false, K::Obs, O::Collision, 1, true, false},
      {"obs", true, K::Obs, O::Collision, 1, false, false},
      {"bigobs", false, K::BigObs, O::Collision, 3, false, false},
      {"bigobs", true, K::BigObs, O::Collision, 3, false, false},
      {"Drones", false, K::Drone, O::Collision, 1, true, true},
      {"Drones", true, K::Drone, O::Collision, 1, false, false},
      {"enemybullet", false, K::EnemyBullet, O::Shot, 1, true, false},
      {"enemybullet", true, K::EnemyBullet, O::Shot, 1, false, false},
      {"Rocket", false, K::Rocket, O::Collision, 1, true, false},
      {"Rocket", true, K::Rocket, O::Collision, 1, false, false},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.tag) + (c.bombPhase ? " in the bomb phase" : " in flight");
    const std::optional<ObstacleCost> cost = ObstacleCost::ForTag(c.tag, c.bombPhase);
    // Has to be fatal, because the checks below read the optional and an empty one must not be
    // dereferenced.
    ASSERT_TRUE(cost) << what;
    EXPECT_EQ(cost->kind, c.kind) << what;
    EXPECT_EQ(cost->outcome, c.outcome) << what;
    EXPECT_EQ(cost->bombsLost, c.bombs) << what;
    EXPECT_EQ(cost->hitsPlane, c.planeHit) << what;
    EXPECT_EQ(cost->hidesDroneBar, c.droneBar) << what;
  }
  EXPECT_EQ(ObstacleCost::kBumpBombs, 1) << "a bump against a gate's add-on";
}

TEST(ObstacleCostTest, TagsThatAreNoObstacleOfTheStackCostNothing) {
  // Tags are compared exactly: another case, a trailing space or an empty tag is no obstacle. The
  // result is then an empty optional and not a cost of 0 bombs.
  for (const char* tag : {"Ground", "Untagged", "Player", "", "OBS", "rocket", "drones", "bigobs ", "garbage"})
    for (bool bombPhase : {false, true}) EXPECT_FALSE(ObstacleCost::ForTag(tag, bombPhase)) << '"' << tag << '"';
}

TEST(ObstacleCostTest, AnEnemyBulletTakesItsDroneWhenItLeavesNoBombOrAWreckInFlight) {
  struct Case {
    bool bombPhase;
    int bombsLeft;
    bool dead;
    bool takes;
  };
  // In flight the drone goes when no bomb is left or the stack is dead, and a negative count is
  // treated like 0. With 5 bombs left and dead it still goes. In the bomb phase it stays in each
  // case, even with no bombs and dead.
  for (Case c : {Case{false, 0, false, true}, Case{false, 1, false, false}, Case{false, -1, false, true},
                 Case{false, 5, true, true}, Case{true, 0, false, false}, Case{true, 0, true, false},
                 Case{true, 3, false, false}})
    EXPECT_EQ(ObstacleCost::TakesFiringDrone(c.bombPhase, c.bombsLeft, c.dead), c.takes)
        << (c.bombPhase ? "bomb phase, " : "flight, ") << c.bombsLeft << " bombs left" << (c.dead ? ", dead" : "");
}

namespace {
// Scene for real contacts. The plane's health of 1000 is high, so a hit shows as a drop in health.
// Neither gM nor UI is wired, so the contact handler has to cope with both being unset. The tag on
// each crate selects its cost.
constexpr const char* kObstacleCostScene = R"({"objects": [
  {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "rocketPrefab": {"ref": "bomb#meshRocket"},
     "pC": {"ref": "plane#planeCntrlr"}, "MultiplyBombCount": 3}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj"}]},
                {"id": "plane", "name": "Plane", "components": [{"type": "planeCntrlr", "fields": {"maxCapacity": 100, "stopPlane": true, "planeHealth": 1000}}]}]},
  {"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "meshRocket"}]},
  {"id": "crate", "name": "Crate", "tag": "obs", "components": [{"type": "BoxCollider"}]},
  {"id": "big", "name": "BigCrate", "tag": "bigobs", "components": [{"type": "BoxCollider"}]}]})";
}  // namespace

TEST(ObstacleCostTest, TheStackPaysTheCostOfWhatItRunsInto) {
  struct Case {
    const char* obstacle;
    bool bombPhase;
    int bombsLost;
    bool planeHit;
  };
  for (Case c : {Case{"Crate", false, 1, true}, Case{"Crate", true, 1, false}, Case{"BigCrate", false, 3, false},
                 Case{"BigCrate", true, 3, false}}) {
    eng::testing::World world;
    world.Load(kObstacleCostScene);
    world.Frames(1);
    auto* stack = world.Find<newrocketContrlr>("Stack");
    auto* plane = world.Find<planeCntrlr>("Plane");
    stack->AddRocket(8, Vec3::zero, false, true);
    // This flag is what the stack takes as the bomb phase. It is set after the bombs are added, so
    // that each case starts from the same stack.
    stack->isAttackLevel = c.bombPhase;
    const int bombs = stack->spawnCount;
    const float health = plane->planeHealth;
    const std::string what = std::string(c.obstacle) + (c.bombPhase ? " in the bomb phase" : " in flight");
    // The count is read back instead of assumed. It has to be above three, or a big crate would
    // take the last bombs and end the run, and the difference would no longer show the cost.
    ASSERT_GT(bombs, 3) << what;

    Collider* obstacle = world.Find<Collider>(c.obstacle);
    // The handler is called directly, so no physics step decides whether or how often the contact
    // happens.
    stack->OnTriggerEnter(obstacle);
    EXPECT_EQ(stack->spawnCount, bombs - c.bombsLost) << what;
    // Only the fact of a hit is compared, not its size, which keeps this check independent of the
    // damage value.
    EXPECT_EQ(plane->planeHealth < health, c.planeHit) << what;
    EXPECT_FALSE(obstacle->gameObject()->activeSelf()) << what;

    // A big crate is untagged at once: a second contact in the same frame
    // costs nothing more.
    stack->OnTriggerEnter(obstacle);
    // The second contact is checked for the big crate, recognised by its cost of 3. Without the
    // change of tag the loss would be 6 instead of 3.
    if (c.bombsLost == 3) {
      EXPECT_EQ(stack->spawnCount, bombs - 3) << what << ", touched twice";
    }
  }
}
