// Flight obstacles: drones shot down by the gun's damage and critical rule,
// their warning and fire cycle, enemy bullets, rocket obstacles of both
// kinds, the small-obstacle circles and what the stack does on contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/gun/planegunmanager.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/math/space/Quat.h"
#include "engine/testing/World.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/level/ringsParent.h"
#include "run/obstacles/Drones.h"
#include "run/obstacles/ObsBullet.h"
#include "run/obstacles/ObsManager.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/obstacles/obs.h"
#include "run/obstacles/rocketObs.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {

// A drone with 5 health, a fire interval of 1 s and a shooting distance of 10. Its four bullets
// are its own inactive children, listed in firing order and used again in turn, and each lasts 1
// s. The warning and the gun also start inactive, so a test can see the drone switch them on.
constexpr const char* kDroneTemplate = R"({"root": {"id": "d", "name": "Drone", "tag": "Drones",
  "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                 {"type": "Drones", "fields": {"health": 5, "canShoot": true, "fireRate": 1, "ShootDistance": 10,
                   "BulletParent": {"ref": "muzzle"}, "dangerUI": {"ref": "danger"}, "gunObj": {"ref": "gun"},
                   "Bullets": [{"ref": "b0#ObsBullet"}, {"ref": "b1#ObsBullet"}, {"ref": "b2#ObsBullet"}, {"ref": "b3#ObsBullet"}]}}],
  "children": [{"id": "muzzle", "name": "Muzzle"}, {"id": "danger", "name": "Danger", "active": false},
               {"id": "gun", "name": "DroneGun", "active": false},
               {"id": "b0", "name": "B0", "tag": "enemybullet", "active": false, "components": [{"type": "ObsBullet", "fields": {"Range": 1}}]},
               {"id": "b1", "name": "B1", "tag": "enemybullet", "active": false, "components": [{"type": "ObsBullet", "fields": {"Range": 1}}]},
               {"id": "b2", "name": "B2", "tag": "enemybullet", "active": false, "components": [{"type": "ObsBullet", "fields": {"Range": 1}}]},
               {"id": "b3", "name": "B3", "tag": "enemybullet", "active": false, "components": [{"type": "ObsBullet", "fields": {"Range": 1}}]}]}})";

// A gun with its drone bar, a plane far away, an obstacle maker and the two
// kinds of bullet contact.
constexpr const char* kScene = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"pC": {"ref": "plane#planeCntrlr"}}}]},
  {"id": "plane", "name": "Plane", "transform": {"p": [0, 0, -100]}, "components": [{"type": "planeCntrlr", "fields": {"stopPlane": true}}]},
  {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {"pHshow": {"ref": "bar#PlaneHealthShow"}}}]},
  {"id": "bar", "name": "DroneBar", "active": false, "components": [{"type": "PlaneHealthShow", "fields": {"Filler": {"ref": "fill#Image"}}}],
   "children": [{"id": "fill", "name": "Fill", "components": [{"type": "Image"}]}]},
  {"id": "om", "name": "Obs", "components": [{"type": "ObsManager", "fields": {"ArmedDrone": {"template": "templates/drone"},
     "Normaldrone": {"template": "templates/drone"}}}]},
  {"id": "row", "name": "Row"},
  {"id": "b", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider"}]},
  {"id": "mb", "name": "MultiShot", "tag": "multibullet", "components": [{"type": "BoxCollider"}]}]})";

// Gives each test a fresh world with the drone template, the gun and the two kinds of bullet
// contact. The template is added before any spawn needs it. Both drone slots of the obstacle maker
// point at this one template.
struct ObstacleFixture : ::testing::Test {
  eng::testing::World world;
  planegunmanager* gun = nullptr;
  Collider* shot = nullptr;
  Collider* multiShot = nullptr;
  void SetUp() override {
    world.AddFile("templates/drone.tpl.json", kDroneTemplate);
    world.Load(kScene);
    world.Frames(1);
    gun = world.Find<planegunmanager>("Gun");
    shot = world.Find<Collider>("Shot");
    multiShot = world.Find<Collider>("MultiShot");
    ASSERT_TRUE(gun && shot && multiShot);
  }
  // Spawns an armed drone under the row at the given x, with no row component to report to. The
  // frame afterwards lets the drone's start run before a test touches it. Returns null when
  // nothing was spawned, so callers can assert on it.
  Drones* SpawnDrone(float x = 0) {
    GameObject* go =
        world.Find<ObsManager>("Obs")->SpawnDrones(x, true, world.Find<GameObject>("Row")->transform(), nullptr);
    world.Frames(1);
    return go ? go->GetComponent<Drones>() : nullptr;
  }
  // Hits the drone with a plane bullet whose critical roll is `roll`.
  void Hit(Drones* d, int roll) {
    // The roll has to be queued before the contact, because the drone draws it while handling the
    // hit. The range 0 to 100 must be the one the drone asks for.
    ASSERT_TRUE(world.random().QueueRange(0, 100, roll));
    d->OnTriggerEnter(shot);
  }
};

}  // namespace

// The drone has 5 health and a bullet takes 3, so two plain hits are needed: 5, 2, -1. A critical
// hit takes 6 and kills at once. The limit of 10 is inclusive: a roll of 10 is critical, while 11
// is not. A multiplier bullet doubles without a roll.
TEST_F(ObstacleFixture, ADroneTakesTheGunsDamageAndDoubleOnACriticalHit) {
  gun->bulletDamage = 3;
  gun->bulletCriticalHit = 10;
  struct Case {
    std::vector<int> rolls;  // one per plane bullet; -1 for a multiplier bullet
    std::vector<bool> alive;
  };
  for (const Case& c :
       {Case{{50, 50}, {true, false}}, Case{{10}, {false}}, Case{{-1}, {false}}, Case{{11, 99}, {true, false}}}) {
    // A new drone for each case, because the one before it was shot down and would not start again
    // at full health.
    Drones* d = SpawnDrone();
    ASSERT_NE(d, nullptr);
    for (std::size_t i = 0; i < c.rolls.size(); ++i) {
      // No roll is queued for a multiplier bullet. A leftover one would be taken by the next plane
      // bullet and decide the wrong hit.
      if (c.rolls[i] < 0)
        d->OnTriggerEnter(multiShot);
      else
        Hit(d, c.rolls[i]);
      EXPECT_EQ(d->gameObject()->activeSelf(), c.alive[i]) << "hit " << i << " with roll " << c.rolls[i];
    }
  }
  EXPECT_FALSE(world.Find<GameObject>("DroneBar")->activeSelf()) << "the bar hides when its drone dies";
}

TEST_F(ObstacleFixture, ADroneKeepsTheDamageOfItsFirstHitAndShowsItOnTheBar) {
  gun->bulletDamage = 1;
  // A limit of -1 lies below the lowest roll, so no hit in this test can be critical.
  gun->bulletCriticalHit = -1;
  Drones* d = SpawnDrone();
  Hit(d, 50);
  auto* bar = world.Find<PlaneHealthShow>("DroneBar");
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->transform()->parent(), d->transform());
  // One damage from 5 leaves 4, and 4 / 5 fills 0.8 of the bar.
  EXPECT_FLOAT_EQ(bar->Filler->fillAmount, 0.8f);
  gun->AddFirePower(10);
  Hit(d, 50);
  // The second hit takes 1 again, from 4 to 3. With the added fire power counted in, the drone
  // would be dead.
  EXPECT_FLOAT_EQ(d->health, 3) << "fire power passed after the first hit does not count";
}

// The drone stands at the origin and the plane is moved closer in steps. 100 units away is outside
// both distances, 18 is inside the warning's 20 but outside the shooting distance of 10, and 9 is
// inside both. Each step therefore shows one change of state at a time.
TEST_F(ObstacleFixture, AnArmedDroneWarnsThenFiresItsBulletsInTurn) {
  Drones* d = SpawnDrone();
  auto* danger = world.Find<GameObject>("Danger");
  EXPECT_TRUE(world.Find<GameObject>("DroneGun")->activeSelf());
  world.Frames(5);
  EXPECT_FALSE(danger->activeSelf()) << "the plane is 100 units away";
  Transform* plane = world.Find<GameObject>("Plane")->transform();
  plane->set_position(Vec3(0, 0, -18));
  world.Frames(1);
  EXPECT_TRUE(danger->activeSelf()) << "warned within ShootDistance + 10";
  EXPECT_TRUE(d->IsInvoking("DisableDangerUI")) << "for half a second";
  EXPECT_FALSE(d->startShoot) << "no fire outside ShootDistance";
  plane->set_position(Vec3(0, 0, -9));
  // 0.6 s covers the half second of the warning and the first shot, so B0 has already been fired
  // when the recording below begins.
  world.Seconds(0.6f);
  EXPECT_TRUE(d->startShoot);
  // Each shot activates the next of the drone's own bullets, one a second,
  // and the warning comes up again half a second before each.
  std::vector<std::string> fired;
  // Starting from true means the first pass can add nothing: it just records which bullets are on.
  // A bullet counts as fired when it goes from off to on, so B0, fired earlier, is not counted a
  // second time at the start.
  std::vector<bool> was(4, true);
  int warnings = 0;
  // Takes the warning's present state, so one that is already showing is not counted as new.
  bool warned = danger->activeSelf();
  // 300 frames are five seconds at 60 frames a second, enough for five shots one second apart.
  // That is one more than the drone has bullets, which makes the order wrap around.
  for (int frame = 0; frame < 60 * 5; ++frame) {
    for (int i = 0; i < 4; ++i) {
      const std::string name = "B" + std::to_string(i);
      const bool now = world.Find<GameObject>(name)->activeSelf();
      // A bullet can be seen firing again because its range of 1 s has switched it off long before
      // its next turn, four seconds later.
      if (now && !was[static_cast<std::size_t>(i)]) fired.push_back(name);
      was[static_cast<std::size_t>(i)] = now;
    }
    if (danger->activeSelf() && !warned) ++warnings;
    warned = danger->activeSelf();
    world.Frames(1);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"B1", "B2", "B3", "B0", "B1"})) << "the fifth bullet is the first again";
  EXPECT_EQ(warnings, 4) << "half a second before each later shot";
  // Each bullet must know its drone, because the stack uses this link to hide the drone whose
  // bullet took the last bomb.
  for (const char* name : {"B0", "B1", "B2", "B3"}) EXPECT_EQ(world.Find<ObsBullet>(name)->DroneObj.get(), d);
}

TEST_F(ObstacleFixture, AnEnemyBulletFliesAtThePlaneUntilItsRangeRunsOut) {
  Drones* d = SpawnDrone();
  (void)d;
  world.Find<GameObject>("Plane")->transform()->set_position(Vec3(0, 0, -5));
  world.Frames(2);  // the warning first, then the shot
  auto* b0 = world.Find<ObsBullet>("B0");
  ASSERT_TRUE(b0->gameObject()->activeSelf());
  // Once detached, the bullet no longer moves with its drone and is not hidden along with it.
  EXPECT_EQ(b0->transform()->parent(), nullptr) << "a fired bullet flies on its own";
  // The start is read after the shot, so the test does not depend on where the muzzle stands. The
  // 0.5 s that follow at 5 units a second make 2.5 units, towards negative z where the plane is.
  const float z0 = b0->transform()->position().z;
  world.Seconds(0.5f);
  EXPECT_NEAR(b0->transform()->position().z, z0 - 2.5f, 0.1f) << "5 units per second towards the player";
  // Together with the 0.5 s before, this makes 1.1 s, just past the bullet's range of 1.
  world.Seconds(0.6f);
  EXPECT_FALSE(b0->gameObject()->activeSelf()) << "gone after its range of 1 s";
}

// Follows a launching rocket through waiting, launch, flight and end. The stack first stands 200
// units away, where nothing may happen, and is then put at 119, where the rocket must go. The
// flight takes 3 s, so the checks at about 1.5 s and 3.1 s fall in the middle and after the end.
TEST(RocketObstacleTest, ALaunchingRocketFliesOnceWhenTheStackComesNear) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"rC": {"ref": "s#newrocketContrlr"},
       "RocketPanel": {"ref": "panel"}}}]},
    {"id": "panel", "name": "RocketPanel", "active": false},
    {"id": "s", "name": "Stack", "transform": {"p": [0, 0, -200]}, "components": [{"type": "newrocketContrlr"}]},
    {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager"}]},
    {"id": "row", "name": "Row", "children": [{"id": "r", "name": "Rocket", "tag": "Rocket", "transform": {"p": [0, 0, 0]},
      "components": [{"type": "rocketObs", "fields": {"moveFront": true, "moveTime": 3, "checkDistance": true}}]}]},
    {"id": "b", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider"}]}]})");
  world.Frames(1);
  auto* rocket = world.Find<rocketObs>("Rocket");
  EXPECT_EQ(rocket->planeGm.get(), world.Find<planegunmanager>("Gun"));
  Transform* stack = world.Find<GameObject>("Stack")->transform();
  world.Seconds(1);
  EXPECT_EQ(rocket->transform()->parent()->gameObject()->name(), "Row") << "waiting while the stack is far";
  stack->set_position(Vec3(0, 0, -119));
  world.Frames(1);
  // The whole list of log lines is compared, so a second launch would show up as a second
  // "MoveFront". The same check is repeated later in the flight.
  EXPECT_EQ(world.LogTexts(LogType::Log), std::vector<std::string>{"MoveFront"});
  EXPECT_EQ(rocket->transform()->parent(), nullptr);
  EXPECT_TRUE(world.Find<GameObject>("RocketPanel")->activeSelf()) << "the HUD shows the incoming rocket";
  rocket->OnTriggerEnter(world.Find<Collider>("Shot"));
  // The shot comes after the launch, so it is a rocket in flight that must keep its full health.
  EXPECT_EQ(rocket->health, 1) << "a launching rocket cannot be shot";
  world.Seconds(1.5f);
  // The bounds are wide on purpose: they show that the rocket is between start and end without
  // fixing how its speed changes on the way.
  EXPECT_LT(rocket->transform()->position().z, -30) << "on its way down its 120 units";
  EXPECT_GT(rocket->transform()->position().z, -120);
  EXPECT_EQ(world.LogTexts(LogType::Log), std::vector<std::string>{"MoveFront"})
      << "launched once though the stack stays near";
  // A Ref turns empty when its object is destroyed, whereas a plain pointer would be left
  // dangling. That makes it the right way to ask whether the rocket is gone.
  Ref<GameObject> go = rocket->gameObject();
  world.Seconds(1.6f);
  EXPECT_FALSE(go) << "destroyed when its flight ends";
  EXPECT_FALSE(world.Find<GameObject>("RocketPanel")->activeSelf()) << "and the panel hidden";
}

// Puts both kinds of rocket in one scene. The homing one moves by itself from the start, towards
// the camera at z -50, and has 2 health. The launching one has checkDistance unset, so the test
// starts it by hand.
TEST(RocketObstacleTest, AHomingRocketIsShotDownOnceAndADestroyedRocketRunsNothing) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "cam", "name": "Camera", "tag": "MainCamera", "transform": {"p": [0, 0, -50]}, "components": [{"type": "Camera"}]},
    {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager"}]},
    {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"RocketPanel": {"ref": "panel"}}}]},
    {"id": "panel", "name": "RocketPanel", "active": false},
    {"id": "row", "name": "Row", "children": [
      {"id": "h", "name": "Homing", "tag": "Rocket", "components": [{"type": "rocketObs", "fields": {"isPlane": true, "moveSpeed": 3, "health": 2}}]},
      {"id": "l", "name": "Launching", "tag": "Rocket", "transform": {"p": [5, 0, 0]}, "components": [{"type": "rocketObs", "fields": {"moveTime": 3}}]}]},
    {"id": "b", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider"}]}]})");
  world.Frames(1);
  auto* homing = world.Find<rocketObs>("Homing");
  // Without a gun set on it, the homing rocket takes the gun singleton, so
  // its hits still show the gun's effects.
  EXPECT_EQ(homing->planeGm.get(), world.Find<planegunmanager>("Gun"));
  EXPECT_TRUE(homing->canmove);
  EXPECT_EQ(homing->transform()->parent(), nullptr);
  world.Seconds(1);
  EXPECT_NEAR(homing->transform()->position().z, -3, 0.1f) << "3 units per second at the camera";
  auto* bullet = world.Find<Collider>("Shot");
  homing->OnTriggerEnter(bullet);
  EXPECT_FLOAT_EQ(homing->health, 1);
  homing->OnTriggerEnter(bullet);
  EXPECT_TRUE(homing->isDone);
  // The rocket that was shot down is switched off, not destroyed, so its pointer can still be used
  // for the third hit below.
  EXPECT_FALSE(homing->gameObject()->activeSelf());
  EXPECT_EQ(homing->gameObject()->tag(), "Untagged");
  homing->OnTriggerEnter(bullet);
  EXPECT_FLOAT_EQ(homing->health, 0) << "a destroyed rocket ignores further bullets";

  // A launched rocket destroyed mid-flight: its flight tween and its end never run.
  auto* launching = world.Find<rocketObs>("Launching");
  launching->ReleaseRocket();
  // A second launch is left waiting for 0.5 s while the first flight is under way. Destroying the
  // rocket has to cancel it.
  launching->Invoke("ReleaseRocket", 0.5f);
  world.Seconds(0.2f);
  auto* panel = world.Find<GameObject>("RocketPanel");
  EXPECT_TRUE(panel->activeSelf());
  // The panel is hidden by hand so that a late second launch, which shows the panel, would be
  // noticed.
  panel->SetActive(false);
  launching->DestroyRocket();
  // Four seconds outlast both the 0.5 s delay of the second launch and the 3 s flight.
  world.Seconds(4);
  EXPECT_FALSE(panel->activeSelf()) << "the delayed second launch never ran";
  panel->SetActive(true);
  world.Seconds(0.1f);
  EXPECT_TRUE(panel->activeSelf()) << "nor did the end of the flight that would hide the panel";
}

namespace {
// One inactive circle with a single parent P0 for a ring of obstacles, and a single spot F0 for an
// obstacle that stands alone. The default scale of 2 differs from the usual 1, so a test can tell
// whether it was applied.
constexpr const char* kCircleScene = R"({"objects": [
  {"id": "om", "name": "Obs", "components": [{"type": "ObsManager", "fields": {"smallObs": [{"template": "templates/crate"}]}}]},
  {"id": "row", "name": "Row", "components": [{"type": "ringsParent", "fields": {"RingObs": {"ref": "circle#obs"}}}],
   "children": [{"id": "holder", "name": "Holder", "children": [{"id": "circle", "name": "Circle", "active": false,
     "components": [{"type": "obs", "fields": {"smallobsParent": [{"ref": "p0"}], "FirstObjPos": [{"ref": "f0"}],
       "isFront": true, "defaultScale": [2, 2, 2]}}],
     "children": [{"id": "p0", "name": "P0"}, {"id": "f0", "name": "F0", "transform": {"p": [0, 0, -6]}}]}]}]}]})";

// Holds plain copies of positions and angles, not pointers, because the world they are read from
// ends with MakeCircle().
struct Circle {
  std::vector<Vec3> world, local;
  Vec3 parentScale, parentEuler, holder;
};
// Builds a circle of `count` obstacles through the row, in a world of its own, so no obstacles of
// an earlier circle remain. The third argument, 1.5, is the x that the holder must end up at.
// `verticalDis` is the spacing between one obstacle and the next.
Circle MakeCircle(int count, float verticalDis) {
  eng::testing::World world;
  world.AddFile("templates/crate.tpl.json", R"({"root": {"id": "c", "name": "Crate", "tag": "obs"}})");
  world.Load(kCircleScene);
  world.Frames(1);
  world.Find<ringsParent>("Row")->SetObsCount(count, false, 1.5f, 2, 0, verticalDis, false);
  Circle c;
  Transform* p0 = world.Find<GameObject>("P0")->transform();
  for (int i = 0; i < p0->childCount(); ++i) {
    c.world.push_back(p0->GetChild(i)->position());
    c.local.push_back(p0->GetChild(i)->localPosition());
    // The children must stand in the order they were made, since the tests compare them by index.
    EXPECT_EQ(p0->GetChild(i)->gameObject()->name(), "Obs" + std::to_string(i));
  }
  c.parentScale = p0->localScale();
  c.parentEuler = p0->eulerAngles();
  c.holder = world.Find<GameObject>("Holder")->transform()->position();
  return c;
}
// The angle in degrees about the world up axis from a to b, seen from centre.
float AngleAbout(Vec3 centre, Vec3 a, Vec3 b) {
  // The sine part and the cosine part go to atan2, which gives -180 to 180; negative results are
  // moved up by 360. Going from +z to +x gives 90. The third of three obstacles therefore reads
  // 240 instead of -120 and can be compared with step x index directly. Height is left out of it.
  const Vec3 u = a - centre, v = b - centre;
  float d = std::atan2(u.z * v.x - u.x * v.z, u.x * v.x + u.z * v.z) * 180 / 3.14159265f;
  return d < 0 ? d + 360 : d;
}
}  // namespace

// Seven obstacles show the whole-number division: 360 / 7 is 51, not 51.43. The last one stands at
// 6 x 51 = 306, which leaves a wider gap of 54 before the first. The tolerance of 0.05 is far
// smaller than the 0.43 that an exact division would add at the first step.
TEST(SmallObstacleTest, CirclesAreSpacedByWholeDegreesAndStackedByTheirSpacing) {
  struct Case {
    int count;
    float step;  // degrees between neighbours: 360 / count in whole degrees
  };
  for (Case c : {Case{3, 120}, Case{7, 51}, Case{4, 90}}) {
    // Angles are measured from the first obstacle, so the test does not fix at which angle the
    // circle begins.
    const Circle circle = MakeCircle(c.count, 0);
    ASSERT_EQ(static_cast<int>(circle.world.size()), c.count);
    EXPECT_EQ(circle.holder.x, 1.5f) << "the circle moves to the row's x";
    for (int i = 1; i < c.count; ++i)
      EXPECT_NEAR(AngleAbout(circle.holder, circle.world[0], circle.world[i]), c.step * static_cast<float>(i), 0.05f)
          << c.count << " obstacles, number " << i;
    // The spacing lifts each obstacle along z by spacing x (i + 1).
    const Circle spaced = MakeCircle(c.count, 2);
    // The same circle is built with and without spacing and the two are subtracted, which leaves
    // just the lift. With a spacing of 2, obstacle 0 is raised by 2, obstacle 1 by 4 and obstacle
    // 2 by 6. Local positions are used because the parent is turned and scaled too.
    for (int i = 0; i < c.count; ++i)
      EXPECT_NEAR(spaced.local[static_cast<std::size_t>(i)].z - circle.local[static_cast<std::size_t>(i)].z,
                  2.f * static_cast<float>(i + 1), 1e-3f)
          << c.count << " obstacles, number " << i;
  }
  // Two obstacles are checked on their own because their parent ends at a fixed angle. The -90
  // reads back as 270.
  const Circle pair = MakeCircle(2, 0);
  EXPECT_NEAR(pair.parentEuler.y, 270, 0.01f) << "a pair ends turned to (0, -90, 0)";
  const Circle none = MakeCircle(0, 0);
  EXPECT_TRUE(none.world.empty());
  // The scale goes from 1 to 0.915 even though there is nothing to place.
  EXPECT_NEAR(none.parentScale.x, 1 - 0.085f, 1e-6f) << "an empty circle still shrinks its parent";
}

// A count of 1 takes another path than a circle: the obstacle is placed on F0 instead of on a ring
// around the holder, and the circle takes its default scale.
TEST(SmallObstacleTest, ASingleObstacleStandsOnItsSpotAndAGroupCountsWhatItHeld) {
  eng::testing::World world;
  world.AddFile("templates/crate.tpl.json", R"({"root": {"id": "c", "name": "Crate", "tag": "obs"}})");
  world.Load(kCircleScene);
  world.Frames(1);
  world.Find<ringsParent>("Row")->SetObsCount(1, false, 0, 1, 0, 0, false);
  Transform* p0 = world.Find<GameObject>("P0")->transform();
  ASSERT_EQ(p0->childCount(), 1);
  EXPECT_EQ(p0->GetChild(0)->position(), world.Find<GameObject>("F0")->transform()->position()) << "on its spot";
  EXPECT_NEAR(p0->GetChild(0)->localEulerAngles().x, 90, 0.01f) << "a front obstacle of number 0 stands up";
  EXPECT_EQ(world.Find<GameObject>("Circle")->transform()->localScale(), Vec3(2, 2, 2));
  // Dead() returns how many obstacles the group held, here 1, and switches the circle off, so the
  // count is read before the state is checked.
  EXPECT_EQ(world.Find<obs>("Circle")->Dead(), 1);
  EXPECT_FALSE(world.Find<GameObject>("Circle")->activeSelf());
}

namespace {
// The stack with bombs, a plane, the gun with its drone bar, and the
// obstacles it runs into.
constexpr const char* kStackScene = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true, "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"},
     "cI": {"ref": "shake"}, "bulletcI": {"ref": "bulletShake"}}}]},
  {"id": "shake", "name": "Shake", "components": [{"type": "ImpulseSource"}]},
  {"id": "bulletShake", "name": "BulletShake", "components": [{"type": "ImpulseSource"}]},
  {"id": "shaker", "name": "Shaker", "components": [{"type": "CollisionShakeController", "fields": {"_gameManager": {"ref": "gm#gamemanager"},
     "_config": {"asset": "assets/shake"}}}]},
  {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"}, "rC": {"ref": "s#newrocketContrlr"},
     "RocketPanel": {"ref": "panel"}}}]},
  {"id": "panel", "name": "RocketPanel", "active": true},
  {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {"pHshow": {"ref": "bar#PlaneHealthShow"}}}]},
  {"id": "bar", "name": "DroneBar", "active": true, "components": [{"type": "PlaneHealthShow"}]},
  {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "rocketPrefab": {"ref": "bomb#meshRocket"},
     "pC": {"ref": "plane#planeCntrlr"}, "gM": {"ref": "gm#gamemanager"}, "UI": {"ref": "hud#IngameUI"},
     "planeGunM": {"ref": "gun#planegunmanager"}, "MultiplyBombCount": 3, "_collisionShake": {"ref": "shaker#CollisionShakeController"}}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj"}]},
                {"id": "plane", "name": "Plane", "components": [{"type": "planeCntrlr", "fields": {"maxCapacity": 100, "stopPlane": true, "planeHealth": 1000}}]}]},
  {"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "meshRocket"}]},
  {"id": "drone", "name": "Drone", "tag": "Drones", "components": [{"type": "BoxCollider"}, {"type": "Drones"}]},
  {"id": "eb", "name": "EnemyBullet", "tag": "enemybullet", "components": [{"type": "BoxCollider"}, {"type": "ObsBullet", "fields": {"Range": 5}}]},
  {"id": "rocket", "name": "Rocket", "tag": "Rocket", "components": [{"type": "BoxCollider"}, {"type": "rocketObs"}]}]})";
}  // namespace

// Runs the stack into a drone, an enemy bullet and a rocket, one after the other. The drone bar
// and the rocket panel start visible in this scene, so the test can see them being hidden.
TEST(StackContactTest, ObstaclesTheStackRunsIntoCostBombsAndAreDealtWith) {
  eng::testing::World world;
  EnhancedFeedbacks::SetForceEnabled(true);
  world.AddFile("assets/shake.asset.json", R"({"type": "CollisionShakeConfig"})");
  world.Load(kStackScene);
  world.Frames(1);
  auto* stack = world.Find<newrocketContrlr>("Stack");
  stack->AddRocket(2, Vec3::zero, false, true);
  // The count is read back instead of assumed, as the stack may hold bombs before the two are
  // added. At least two are needed so that the first loss does not end the stack before the other
  // contacts.
  const int start = stack->spawnCount;
  ASSERT_GE(start, 2);

  // Counts by object name because the manager has two sources: Shake for collisions and
  // BulletShake for enemy bullets. Comparing the two shows which one a contact used.
  auto impulses = [&](const char* name) { return world.Find<ImpulseSource>(name)->impulseCount(); };
  stack->OnTriggerEnter(world.Find<Collider>("Drone"));
  EXPECT_EQ(stack->spawnCount, start - 1);
  EXPECT_GE(impulses("Shake"), 1) << "a collision shakes the camera";
  EXPECT_EQ(impulses("BulletShake"), 0);
  EXPECT_FALSE(world.Find<GameObject>("Drone")->activeSelf());
  EXPECT_FALSE(world.Find<GameObject>("DroneBar")->activeSelf()) << "the gun's drone bar is hidden in flight";

  auto* shot = world.Find<ObsBullet>("EnemyBullet");
  // The bullet's own range of 5 s is still running here. This check makes the later one
  // meaningful: a timer must be waiting before it can be seen to be cancelled.
  EXPECT_TRUE(shot->IsInvoking("DisableObj"));
  stack->OnTriggerEnter(world.Find<Collider>("EnemyBullet"));
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_FALSE(shot->IsInvoking("DisableObj")) << "a bullet that hit is put away at once";
  EXPECT_EQ(impulses("BulletShake"), 1) << "an enemy bullet shakes with the bullet impulse";

  // The reference is taken before the contact and read a frame later, when the destroyed rocket
  // has made it empty.
  Ref<GameObject> rocket = world.Find<GameObject>("Rocket");
  stack->OnTriggerEnter(world.Find<Collider>("Rocket"));
  world.Frames(1);
  EXPECT_FALSE(rocket) << "the rocket obstacle is destroyed";
  EXPECT_FALSE(world.Find<GameObject>("RocketPanel")->activeSelf()) << "and the incoming-rocket panel hidden";
  // This test has no fixture to clear the forced switch, so it does that itself before the next
  // test.
  EnhancedFeedbacks::SetForceEnabled(std::nullopt);
}

// The same last bomb is lost twice, once in flight and once in the bomb phase, which isAttackLevel
// selects. Just in flight does the drone that fired the bullet disappear with it.
TEST(StackContactTest, AnEnemyBulletThatTakesTheLastBombInFlightHidesItsDrone) {
  for (bool bombPhase : {false, true}) {
    eng::testing::World world;
    world.AddFile("assets/shake.asset.json", R"({"type": "CollisionShakeConfig"})");
    world.Load(kStackScene);
    world.Frames(1);
    auto* stack = world.Find<newrocketContrlr>("Stack");
    stack->isAttackLevel = bombPhase;
    auto* shot = world.Find<ObsBullet>("EnemyBullet");
    // This bullet was placed in the scene and not fired by a drone, so its link to the drone is
    // set by hand.
    shot->DroneObj = world.Find<Drones>("Drone");
    while (stack->spawnCount > 1) stack->RemoveRocket(1, Vec3::zero);
    // One bomb is left at this point, so this contact takes the last one.
    stack->OnTriggerEnter(world.Find<Collider>("EnemyBullet"));
    EXPECT_EQ(world.Find<GameObject>("Drone")->activeSelf(), bombPhase) << (bombPhase ? "bomb phase" : "flight");
    // Unlike ramming a drone, which hides the bar in the test above, this path leaves the bar
    // alone in both phases.
    EXPECT_TRUE(world.Find<GameObject>("DroneBar")->activeSelf()) << "an enemy bullet leaves the bar";
  }
}

namespace {
// The stack scene reduced to what scoring needs: the tracker, the gun, a row with a parent for its
// obstacles, and the remote config objects. Just the normal drone has a template, so the drones
// here are spawned with false where the flight tests pass true.
constexpr const char* kSkillScene = R"({"objects": [
  {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
  {"id": "ab", "components": [{"type": "ABmanager"}]},
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true}}]},
  {"id": "tracker", "name": "Tracker", "components": [{"type": "SkillLayerRuntimeTracker"}]},
  {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {"bulletDamage": 10}}]},
  {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "rocketPrefab": {"ref": "bomb#meshRocket"},
     "planeGunM": {"ref": "gun#planegunmanager"}, "_skillTracker": {"ref": "tracker#SkillLayerRuntimeTracker"}}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj"}]}]},
  {"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "meshRocket"}]},
  {"id": "om", "name": "Obs", "components": [{"type": "ObsManager", "fields": {"Normaldrone": {"template": "templates/drone"}}}]},
  {"id": "row", "name": "Row", "components": [{"type": "ringsParent", "fields": {"obsParent": {"ref": "op"}}}],
   "children": [{"id": "op", "name": "ObsParent"}]},
  {"id": "eb", "name": "EnemyBullet", "tag": "enemybullet", "components": [{"type": "BoxCollider"}, {"type": "ObsBullet", "fields": {"Range": 5}}]},
  {"id": "b", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider"}]}]})";
}  // namespace

// Three drones of one row meet three fates: shot down, rammed and passed. The tracker must count
// each drone once, under one of them, while an enemy bullet has a counter of its own.
TEST(ObstacleSkillTest, ObstaclesReportTheirFateToTheirRowsTrackerOnce) {
  eng::testing::World world;
  // The remote value and both files are put in place before the load, so that they are there when
  // the scene's objects start.
  world.sdk().remoteValues["6_firemode"] = "true";
  world.AddFile("resources/SkillLayerConfig.asset.json", R"({"type": "SkillLayerConfig"})");
  world.AddFile("templates/drone.tpl.json", R"({"root": {"id": "d", "name": "Drone", "tag": "Drones",
      "components": [{"type": "BoxCollider"}, {"type": "Drones", "fields": {"health": 5}}]}})");
  world.Load(kSkillScene);
  world.Frames(1);
  auto* tracker = world.Find<SkillLayerRuntimeTracker>("Tracker");
  auto* row = world.Find<ringsParent>("Row");
  auto* stack = world.Find<newrocketContrlr>("Stack");
  // Five bombs are added so that the stack outlasts the contacts below.
  stack->AddRocket(5, Vec3::zero, false, true);
  // The row gets its number, phase and tracker before the drones are made, as they report through
  // their row. The same phase and row number are used again at the end to close the row.
  row->SetSkillContext(0, SkillPhase::Flight, tracker);
  auto* maker = world.Find<ObsManager>("Obs");
  GameObject* shotDown = maker->SpawnDrones(-2, false, row->obsParent.get(), row);
  GameObject* rammed = maker->SpawnDrones(0, false, row->obsParent.get(), row);
  GameObject* passed = maker->SpawnDrones(2, false, row->obsParent.get(), row);
  // A drone hit before this frame would not yet be registered with the tracker.
  world.Frames(1);  // the drones register at their start

  // The gun's 10 damage exceeds the drone's 5 health, so one bullet is enough. The high roll just
  // keeps the result from depending on chance.
  ASSERT_TRUE(world.random().QueueRange(0, 100, 99));
  shotDown->GetComponent<Drones>()->OnTriggerEnter(world.Find<Collider>("Shot"));
  ASSERT_FALSE(shotDown->activeSelf());
  EXPECT_EQ(tracker->FlightCounters().ObstacleDestroyed, 1);
  // The contact is passed in by hand although the drone is already switched off, because its fate
  // is settled and the collision must not be counted on top.
  stack->OnTriggerEnter(shotDown->GetComponent<Collider>());
  EXPECT_EQ(tracker->FlightCounters().ObstacleCollision, 0) << "a drone shot down is scored once";

  stack->OnTriggerEnter(rammed->GetComponent<Collider>());
  EXPECT_EQ(tracker->FlightCounters().ObstacleCollision, 1);
  stack->OnTriggerEnter(world.Find<Collider>("EnemyBullet"));
  EXPECT_EQ(tracker->FlightCounters().ObstacleShot, 1) << "an enemy bullet that hit the stack";

  // Closing the row counts the drones that still have no fate as avoided. Two of the three are
  // settled, so the result is 1 and not 3.
  tracker->FinalizePendingAvoidForRing(SkillPhase::Flight, 0);
  EXPECT_EQ(tracker->FlightCounters().ObstacleAvoided, 1) << "the drone nobody met was avoided";
  (void)passed;
}
