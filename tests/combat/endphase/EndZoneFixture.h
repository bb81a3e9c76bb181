/*
 * Builds a whole end zone as JSON text, loads it into a test world and keeps pointers to the parts
 * that tests inspect. Whatever the scene reads while loading, such as remote values, asset files
 * and extraObjects, must be set before Build. Fire comes after Build and leaves the volley ready,
 * so the next frame launches the first missile. World, stack and targets are shared by both steps,
 * and a test may call Build again to start over with a new scene.
 */
#pragma once
// A small end zone for the end-phase tests: a stack of bombs, a row of
// targets along z, a missile template, a pool of explosions, the game
// manager and the HUD. Remote values go through the SDK's stand-in.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/endphase/endPart.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "combat/endphase/partrocket.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "engine/testing/World.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

namespace endzone_test {

// The constructor is left implicit so that a row can be written as {{250}, {600}}. The members in
// extra follow those that Build writes, and a repeated key replaces the earlier one: the health
// tests put their own multiplier over the default [1] this way.
struct TargetSpec {
  TargetSpec(int h, std::string e = "") : health(h), extra(std::move(e)) {}  // NOLINT: reads as a health
  int health;
  std::string extra;  // more fields of the target's partsDestroyer, as JSON members
};

// The pointers refer to objects of the world and don't own them. They are null until Build has
// run, and each Build sets them anew, so a pointer saved from an earlier scene must not be used
// after the next one.
struct EndZoneFixture : ::testing::Test {
  eng::testing::World world;
  newrocketContrlr* stack = nullptr;
  endPart* end = nullptr;
  gamemanager* gm = nullptr;
  IngameUI* hud = nullptr;
  explosionParent* blasts = nullptr;
  std::vector<partsDestroyer*> targets;

  // The text is placed directly before the next object of the list, so a missing comma at its end
  // would break the whole scene.
  std::string extraObjects;  // more scene objects, each followed by a comma

  // A value set twice keeps the last text. Values outlive Build, so a test that loads several
  // scenes has to clear remoteValues itself between them.
  void Remote(const std::string& key, const std::string& value) { world.sdk().remoteValues[key] = value; }

  // Builds the zone with `bombs` bombs and the given targets 40 units apart,
  // starting 40 units ahead of the stack. `endFields` adds fields to the end
  // zone's endPart.
  void Build(int bombs, const std::vector<TargetSpec>& row, const std::string& endFields = "") {
    std::string bombList, bombObjects, targetList, targetObjects;
    // Each bomb needs two pieces of text: a reference for the stack's list, with a comma before
    // all but the first, and the object itself, with a comma after it because other objects
    // follow.
    for (int i = 0; i < bombs; ++i) {
      const std::string id = "b" + std::to_string(i);
      bombList += std::string(i ? "," : "") + R"({"ref": ")" + id + R"(#meshRocket"})";
      bombObjects += R"({"id": ")" + id + R"(", "components": [{"type": "meshRocket"}]},)";
    }
    // Target i stands at z 40 x (i + 1), so the first is at 40 and the second at 80. Its name
    // Target0, Target1 and so on is the path by which it is found again below.
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::string id = "t" + std::to_string(i);
      targetList += std::string(i ? "," : "") + R"({"ref": ")" + id + R"(#partsDestroyer"})";
      // The collider is 10 wide and reaches 5 units to each side, so the miss point at x 8 lies
      // beside the target. The objects close their list, hence the comma stands before each one
      // and not after it.
      targetObjects += std::string(i ? "," : "") + R"({"id": ")" + id + R"(", "name": "Target)" + std::to_string(i) +
                       R"(", "transform": {"p": [0, 0, )" + std::to_string(40 * (i + 1)) + R"(]},
          "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 10, 4]}},
            {"type": "partsDestroyer", "fields": {"totalHealth": )" +
                       std::to_string(row[i].health) + R"(, "multiplier": [1],
              "rbs": [{"ref": ")" +
                       id + R"(_piece#Rigidbody"}], "missPosList": [{"ref": ")" + id + R"(_miss"}],
              "boxColls": {"ref": ")" +
                       id + R"(#BoxCollider"}, "mainBuilding": {"ref": ")" + id + R"(_main"},
              "eP": {"ref": "end#endPart"}, "gM": {"ref": "gm#gamemanager"})" +
                       (row[i].extra.empty() ? "" : ", " + row[i].extra) + R"(}}],
          "children": [{"id": ")" +
                       id + R"(_main", "name": "Main"},
            {"id": ")" +
                       id + R"(_piece", "name": "Piece", "transform": {"p": [0, 1, 0]},
             "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]},
            {"id": ")" +
                       id + R"(_miss", "name": "Miss", "transform": {"p": [8, 0, 0]}}]})";
    }
    // References name an id and a component type, and may point to objects further down: the
    // manager refers to the HUD and the stack before either is listed. The missile is loaded
    // inactive because it serves as the template for launched ones. The stack gets speed 0 and
    // stays in place unless a test moves it.
    world.Load(R"({"objects": [)" + bombObjects + extraObjects + R"(
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "plugins", "components": [{"type": "pluginScript"}]},
      {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true,
        "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"},
        "rC": {"ref": "s#newrocketContrlr"}}}]},
      {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
        "activeRocketList": [)" +
               bombList + R"(], "moveSpeed": 0}}]},
      {"id": "fx", "name": "Explosions", "components": [{"type": "explosionParent", "fields": {
        "Effect": [{"ref": "boom#explosion"}]}}],
        "children": [{"id": "boom", "name": "Boom", "components": [{"type": "explosion"}]}]},
      {"id": "end", "name": "End", "components": [{"type": "endPart", "fields": {
        "rC": {"ref": "s#newrocketContrlr"}, "gM": {"ref": "gm#gamemanager"}, "exP": {"ref": "fx#explosionParent"},
        "PartsParent": {"ref": "parts"}, "pRocketPrefab": {"ref": "missile#partrocket"},
        "trajectoryHeight": [2, 2], "trajectoryWidth": [1, 1],
        "endBuildings": [)" +
               targetList + R"(])" + (endFields.empty() ? "" : ", " + endFields) + R"(}}],
        "children": [{"id": "parts", "name": "Parts", "children": [)" +
               targetObjects + R"(]},
          {"id": "missile", "name": "Missile", "active": false, "components": [{"type": "partrocket", "fields": {
            "endP": {"ref": "end#endPart"}, "eP": {"ref": "fx#explosionParent"}}}]}]}
    ]})");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    end = world.Find<endPart>("End");
    gm = world.Find<gamemanager>("GM");
    hud = world.Find<IngameUI>("HUD");
    blasts = world.Find<explosionParent>("Explosions");
    // Emptied first, as a test that builds in a loop would otherwise keep the targets of the
    // previous scene in front.
    targets.clear();
    // The lookup goes by full path and also finds inactive objects, which matters because the
    // targets are hidden at this point.
    for (std::size_t i = 0; i < row.size(); ++i)
      targets.push_back(world.Find<partsDestroyer>("End/Parts/Target" + std::to_string(i)));
    // A failed ASSERT returns from Build only, and the calling test goes on with its next line.
    ASSERT_TRUE(stack && end && gm && hud && blasts);
  }

  // Shows the row (as its rise does), gives the stack its power and starts
  // the fire at the first target.
  void Fire(int power, float accuracy = 1, float critical = -1) {
    for (partsDestroyer* t : targets) t->gameObject()->SetActive(true);
    stack->powerLevel = stack->currentPowerNo = power;
    stack->rocketAccuracy = accuracy;
    // The default of -1 lies below the lowest roll, 0, so without an explicit chance no hit is
    // critical and the damage in a test is exact.
    stack->rocketCriticalHit = critical;
    hud->starVal = 3;
    // Whole-number division, so 100 power over 3 bombs gives 33. There must be at least one bomb,
    // or this divides by zero.
    end->rocketPower = power / static_cast<int>(stack->activeRocketList.size());
    // Power, accuracy and chance are set before the zone starts, because the first missile leaves
    // in the very next frame and already uses them.
    end->SetBuildings(true);
    end->StartShoot();
  }
};

}  // namespace endzone_test
