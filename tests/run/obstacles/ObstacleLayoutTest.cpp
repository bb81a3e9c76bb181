// The level layout puts a level record's obstacles on its rows: small
// obstacles, rockets (the first window's held for the run start), drones,
// multipliers, gate barriers and the drop row's checkpoint.
#include <gtest/gtest.h>

#include <string>

#include "combat/gun/bulletMultiplier.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/level/ringmanager.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"
#include "run/obstacles/Drones.h"
#include "run/obstacles/ObsManager.h"
#include "run/obstacles/ringaddon.h"
#include "run/obstacles/rocketObs.h"

using namespace eng;

namespace {
// Everything the scene names by template or asset must be registered here before World::Load, so
// each test pass calls this first. The scene refers to these files without their endings:
// "templates/row" stands for templates/row.tpl.json and "assets/L" for assets/L.asset.json.
void AddFiles(eng::testing::World& world) {
  // The three records become rings[0] to rings[2] of the layout. A carries every obstacle kind at
  // once, B has only a rocket, and C is a sliding row (isAnim) with drones. Only A's second gate
  // has an add-on, which leaves its first gate as the counterexample for the barrier checks.
  world.AddFile("assets/L.asset.json",
                R"({"type": "levelmanager", "fields": {"maxPower": 10, "BombDropNo": 2, "rings": [
      {"name": "A", "count": [{"Action": "add", "Value": 1}, {"Action": "add", "variations": "Count", "Value": 2,
                               "isAddon": true, "addOns": "gate", "addonHealth": 2}],
       "isObs": true, "smallObs": {"obsNo": 0, "obsCount": 3, "obsPos": 1.5, "radius": 2},
       "isRocket": true, "rocket": {"rocketPos": -2},
       "isDrones": true, "drones": {"isArmed": true, "dronePos": 2.2},
       "isMultiplier": true, "MultiplierPos": [1, 2]},
      {"name": "B", "count": [{"Action": "add", "Value": 1}], "isRocket": true, "rocket": {"rocketPos": 3}},
      {"name": "C", "isAnim": true, "count": [{"Action": "add", "Value": 1}], "isDrones": true, "drones": {"dronePos": 2}}]}})");
  // Gates and circle start inactive, so lookups below that must reach into them ask for inactive
  // objects too. RocketParent and ObsParent are separate empty nodes, which lets a rocket's x and
  // a drone's x be checked independently. The circle has a single parent, P0, so all small
  // obstacles of a row gather under it and can be counted there.
  world.AddFile("templates/row.tpl.json", R"({"root": {"id": "row", "components": [{"type": "ringsParent",
      "fields": {"ringsC": [{"ref": "g0#rings"}, {"ref": "g1#rings"}], "RocketParent": {"ref": "rp"}, "obsParent": {"ref": "op"},
                 "RingObs": {"ref": "circle#obs"}}}],
      "children": [{"id": "g0", "active": false, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                     {"type": "rings", "fields": {"ringCollider": {"ref": "g0#BoxCollider"}}}]},
                   {"id": "g1", "active": false, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                     {"type": "rings", "fields": {"ringCollider": {"ref": "g1#BoxCollider"}}}]},
                   {"id": "rp", "name": "RocketParent"}, {"id": "op", "name": "ObsParent"},
                   {"id": "holder", "name": "Holder", "children": [{"id": "circle", "name": "Circle", "active": false,
                     "components": [{"type": "obs", "fields": {"smallobsParent": [{"ref": "p0"}], "FirstObjPos": [{"ref": "p0"}]}}],
                     "children": [{"id": "p0", "name": "P0"}]}]}]}})");
  world.AddFile("templates/crate.tpl.json", R"({"root": {"id": "c", "name": "Crate", "tag": "obs"}})");
  world.AddFile("templates/drone.tpl.json",
                R"({"root": {"id": "d", "name": "Drone", "tag": "Drones", "components": [{"type": "Drones"}]}})");
  world.AddFile("templates/rocket.tpl.json",
                R"({"root": {"id": "r", "name": "Rocket", "tag": "Rocket", "components": [{"type": "rocketObs"}]}})");
  world.AddFile("templates/barrier.tpl.json",
                R"({"root": {"id": "a", "name": "Barrier", "tag": "addons", "components": [{"type": "ringaddon"}]}})");
  world.AddFile(
      "templates/multi.tpl.json",
      R"({"root": {"id": "m", "name": "Multi", "tag": "multiplier", "components": [{"type": "bulletMultiplier"}]}})");
  world.AddFile("templates/tutorial.tpl.json", R"({"root": {"id": "t", "name": "Tutorial"}})");
}
// With startSpawnRings at 1 the first window is a single row: A's rocket is held for the run start
// while B's falls outside the window. CheckPoint starts inactive, so finding it active later
// proves that the layout switched it on. Both drone fields share one template, so the drone checks
// cover placement and not which kind was picked.
constexpr const char* kLayoutScene = R"({"objects": [
  {"id": "c", "name": "Container"},
  {"id": "om", "name": "Obs", "components": [{"type": "ObsManager", "fields": {
     "smallObs": [{"template": "templates/crate"}], "ArmedDrone": {"template": "templates/drone"}, "Normaldrone": {"template": "templates/drone"},
     "ringAddOns": [{"template": "templates/barrier"}, {"template": "templates/barrier"}],
     "BulletMuliplerObj": {"template": "templates/multi"}, "multiTutorialPrefab": {"template": "templates/tutorial"},
     "CheckPoint": {"ref": "cp"}}}]},
  {"id": "cp", "name": "CheckPoint", "active": false},
  {"id": "rm", "name": "RM", "components": [{"type": "ringmanager", "fields": {"levels": [{"asset": "assets/L"}],
     "ringPrefab": {"template": "templates/row"}, "TopDownringPrefab": {"template": "templates/row"},
     "rocketPrefab": {"template": "templates/rocket"}, "RingContainer": {"ref": "c"}, "startSpawnRings": 1,
     "obsM": {"ref": "om#ObsManager"}}}]}]})";
}  // namespace

TEST(ObstacleLayoutTest, ARowsRecordPutsItsObstaclesOnIt) {
  // Both passes expect the same layout except for the multiplier's tutorial, which belongs to
  // level number 10. The level number is saved before the scene loads, and each pass gets its own
  // world so nothing carries over from the previous one.
  for (int levelNo : {3, 10}) {
    eng::testing::World world;
    AddFiles(world);
    Prefs::SetInt("levelNoPref", levelNo);
    world.Load(kLayoutScene);
    world.Frames(1);
    auto* layout = world.Find<ringmanager>("RM");
    // The rows are indexed up to rings[2] below, so a wrong count has to stop the test here.
    ASSERT_EQ(layout->rings.size(), 3u);
    ringsParent* first = layout->rings[0].get();
    ringsParent* second = layout->rings[1].get();

    // Small obstacles: three on the row's circle, moved to the row's x.
    EXPECT_EQ(first->obsCount, 3);
    EXPECT_EQ(first->transform()->Find("Holder/Circle/P0")->childCount(), 3);
    // obsPos 1.5 moves the Holder above the circle, so the circle and its obstacles travel with
    // it.
    EXPECT_EQ(first->transform()->Find("Holder")->position().x, 1.5f);

    // Rockets: the first window's waits for the run start; a later row's is
    // armed and shown at once (and runs when its row is shown).
    ASSERT_TRUE(first->RocketObj && second->RocketObj);
    // startRocket refers to the row that owns the held rocket, not to the rocket itself.
    EXPECT_EQ(layout->startRocket.get(), first);
    EXPECT_FALSE(first->RocketObj->gameObject()->activeSelf());
    EXPECT_FALSE(first->RocketObj->checkDistance);
    EXPECT_TRUE(second->RocketObj->gameObject()->activeSelf());
    EXPECT_TRUE(second->RocketObj->checkDistance);
    EXPECT_EQ(second->RocketParent->position().x, 3);
    // Called by hand in place of the run start. It must come after the checks that the rocket is
    // still hidden and not measuring distance, because it changes both.
    layout->SpawnFirstRocket();
    EXPECT_TRUE(first->RocketObj->gameObject()->activeSelf());
    EXPECT_TRUE(first->RocketObj->checkDistance);

    // Drones: under the row's obstacle parent at their x, -3.4 on a sliding row.
    Transform* drones = first->obsParent.get();
    ASSERT_EQ(drones->childCount(), 1);
    // Record A's dronePos of 2.2 becomes the local x under the obstacle parent, with y and z left
    // at zero.
    EXPECT_EQ(drones->GetChild(0)->localPosition(), Vec3(2.2f, 0, 0));
    // rfind with start position 0 can only match at the beginning, so a result of 0 means "starts
    // with Obs". The template's own name is Drone, so the prefix shows that the spawned object was
    // renamed.
    EXPECT_EQ(drones->GetChild(0)->gameObject()->name().rfind("Obs", 0), 0u);
    ASSERT_EQ(layout->rings[2]->obsParent->childCount(), 1);
    // Record C asks for dronePos 2, but because the row slides that value gives way to the fixed
    // -3.4.
    EXPECT_EQ(layout->rings[2]->obsParent->GetChild(0)->localPosition().x, -3.4f);

    // A barrier in front of the second gate of the first row, whose own
    // trigger is off while it stands.
    rings* blocked = first->ringsC[1].get();
    // Passing true includes inactive objects, which matters because the gate itself starts
    // inactive in the row template.
    auto* barrier = blocked->GetComponentInChildren<ringaddon>(true);
    ASSERT_NE(barrier, nullptr);
    // The record's addonHealth of 2 ends up as 200 on the barrier.
    EXPECT_EQ(barrier->health, 200);
    // The barrier holds the collider of the very gate it blocks, the same one that is found
    // disabled on the next line.
    EXPECT_EQ(barrier->ringColl.get(), blocked->ringCollider.get());
    EXPECT_FALSE(blocked->ringCollider->enabled());
    EXPECT_TRUE(first->ringsC[0]->ringCollider->enabled());

    // The multiplier, with its tutorial only on level number 10.
    auto* multi = first->GetComponentInChildren<bulletMultiplier>(true);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->transform()->localPosition(), Vec3(1, 2, 0));
    // The Multi template has no children of its own, so a child count of 1 can only come from the
    // added tutorial.
    EXPECT_EQ(multi->transform()->childCount(), levelNo == 10 ? 1 : 0) << "level " << levelNo;

    // The checkpoint 50 units beyond the drop row.
    auto* cp = world.Find<GameObject>("CheckPoint");
    EXPECT_TRUE(cp->activeSelf());
    // BombDropNo is 2 and the checkpoint is measured from rings[1], so rows are counted from one
    // here.
    EXPECT_EQ(cp->transform()->position(), second->transform()->position() + Vec3(0, 0, 50));
  }
}
