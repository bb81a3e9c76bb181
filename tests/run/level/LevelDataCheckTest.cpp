// The data checker's verdict on level records and on the layout of a level
// scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "run/level/LevelDataCheck.h"

namespace {
// Wraps the field text in a levelmanager record, loads it through the asset database and returns
// what the checker adds to the list. The null check is an EXPECT because an ASSERT cannot stand in
// a function that returns a value; a record that fails to load marks the test as failed and yields
// an empty list.
std::vector<std::string> CheckLevel(eng::testing::World& world, const std::string& fields) {
  world.AddFile("assets/L.asset.json", R"({"type": "levelmanager", "fields": )" + fields + "}");
  std::vector<std::string> problems;
  // The database is asked without the .asset.json ending, and the same short path goes to the
  // checker, which puts it in front of its messages.
  eng::Asset* a = eng::AssetDatabase::Get().Load("assets/L");
  EXPECT_NE(a, nullptr);
  if (a) LevelDataCheck::CheckAsset(*a, "assets/L", problems);
  return problems;
}
}  // namespace

// Each case breaks one rule and expects exactly one message. The whole list is compared, so an
// extra message fails the case just as a missing one does.
TEST(LevelDataCheckTest, FaultyRecordsAreNamedRowAndGate) {
  struct Case {
    std::string fields, problem;
  };
  // A sound row shared by the cases whose fault lies outside the gates, so that the level-wide
  // fault is the one thing left to report.
  const std::string gate = R"({"name": "R", "count": [{"Action": "add", "Value": 1}]})";
  for (
      const Case& c : {
          Case{R"({"maxPower": 10, "rings": []})", "assets/L: the level has no rows"},
          Case{R"({"maxPower": 10, "BombDropNo": 2, "rings": [)" + gate + "]}",
               "assets/L: BombDropNo 2 is past the last row"},
          Case{R"({"maxPower": 0, "rings": [)" + gate + "]}",
               "assets/L: maxPower must be above 0 (the stars are measured against it)"},
          Case{R"({"maxPower": 10, "rings": [{"name": "R", "count": []}]})", "assets/L: row 0 ('R') has no gates"},
          Case{R"({"maxPower": 10, "rings": [{"name": "R", "count": [{"Action": "divide", "Value": 0}]}]})",
               "assets/L: row 0 ('R') gate 0: a divisor below 1"},
          Case{
              R"({"maxPower": 10, "rings": [{"name": "R", "count": [{"Action": "multiply", "Value": 0, "DeciVal": 0.5}]}]})",
              "assets/L: row 0 ('R') gate 0: a multiply factor below 1"},
          Case{R"({"maxPower": 10, "rings": [{"name": "R", "count": [{"Action": "sub", "Value": -2}]}]})",
               "assets/L: row 0 ('R') gate 0: a negative operand"},
      }) {
    // Every case writes its record to the same path, assets/L, so each gets a world of its own.
    eng::testing::World world;
    EXPECT_EQ(CheckLevel(world, c.fields), std::vector<std::string>{c.problem}) << c.fields;
  }
  eng::testing::World world;
  // The accepted side of the BombDropNo limit: with one row, 1 passes here, while 2 is reported
  // above as past the last row.
  EXPECT_TRUE(CheckLevel(world, R"({"maxPower": 10, "BombDropNo": 1, "rings": [)" + gate + "]}").empty());
}

// Bomb-drop records go through the same CheckAsset call. Their gates get the wording used for
// levels, an empty row list gets its own, and the missing maxPower is not reported.
TEST(LevelDataCheckTest, BombDropLevelsNeedRowsWithSoundGates) {
  struct Case {
    std::string rings;
    std::vector<std::string> problems;
  };
  for (const Case& c : {
           Case{"[]", {"assets/D: the bomb-drop level has no rows"}},
           Case{R"([{"name": "R", "upRing": true, "count": [{"Action": "divide", "Value": 0}]}])",
                {"assets/D: row 0 ('R') gate 0: a divisor below 1"}},
           Case{R"([{"name": "R", "upRing": true, "count": [{"Action": "add", "Value": 2}]}])", {}},
       }) {
    eng::testing::World world;
    world.AddFile("assets/D.asset.json",
                  R"({"type": "UpgradeStatsBombDropLevelConfig", "fields": {"rings": )" + c.rings + "}}");
    std::vector<std::string> problems;
    eng::Asset* a = eng::AssetDatabase::Get().Load("assets/D");
    ASSERT_NE(a, nullptr);
    LevelDataCheck::CheckAsset(*a, "assets/D", problems);
    EXPECT_EQ(problems, c.problems) << c.rings;
  }
}

// Indexes count from 0, so with the two backgrounds b0 and b1 a bgNo of 2 is already outside. The
// row template has two gate slots: the three gates of L and D do not fit, the single gate of F
// does. The rows carry no name and are reported under the default 'Rings'.
TEST(LevelDataCheckTest, ALevelSceneChecksTheRecordsIndexesAgainstItsLists) {
  eng::testing::World world;
  world.AddFile(
      "assets/L.asset.json",
      R"({"type": "levelmanager", "fields": {"maxPower": 10, "bgNo": 2, "rings": [{"count": [{}, {}, {}]}]}})");
  world.AddFile("assets/F.asset.json",
                R"({"type": "levelmanager", "fields": {"maxPower": 10, "bgNo": 5, "rings": [{"count": [{}]}]}})");
  world.AddFile("assets/D.asset.json",
                R"({"type": "UpgradeStatsBombDropLevelConfig", "fields": {"rings": [{"count": [{}, {}, {}]}]}})");
  // The RingManager object is inactive, and the checker has to find its lists all the same. The
  // null after D is the empty bomb-drop slot, and the absent InnerRings give the message about the
  // gate faces.
  world.Load(R"({"objects": [
    {"id": "bg", "name": "Bg", "children": [{"id": "b0"}, {"id": "b1"}]},
    {"id": "row", "name": "Row", "components": [{"type": "ringsParent", "fields": {"ringsC": [null, null]}}]},
    {"id": "rm", "name": "RingManager", "active": false, "components": [{"type": "ringmanager", "fields": {
      "levels": [{"asset": "assets/L"}], "upgradeStatsLevels": [{"asset": "assets/F"}],
      "upgradeStatsBombDropLevels": [{"asset": "assets/D"}, null], "BgParent": {"ref": "bg"}, "ringPrefab": {"ref": "row#ringsParent"}}}]}]})");
  std::vector<std::string> problems;
  LevelDataCheck::CheckScene("Level", problems);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Level: level 'L': bgNo 2 is outside the backgrounds (2)",
                          "Level: level 'L': row 0 ('Rings') has 3 gates; the row templates hold 2",
                          "Level: level 'F': bgNo 5 is outside the backgrounds (2)",
                          "Level: bomb-drop level 'D': row 0 ('Rings') has 3 gates; the row templates hold 2",
                          "Level: the layout lists an empty bomb-drop level slot",
                          "Level: the layout needs seven gate faces, it has 0"}));
}

// Rows A and B ask for things the scene cannot make. Row C is the sound counterpart: small
// obstacle 1 is the last of two, its wood barrier is there, and its unarmed drones use the
// Normaldrone template that is set.
TEST(LevelDataCheckTest, ARowsObstaclesMustBeOnesTheSceneCanMake) {
  eng::testing::World world;
  world.AddFile("assets/L.asset.json", R"({"type": "levelmanager", "fields": {"maxPower": 10, "rings": [
      {"name": "A", "count": [{"isAddon": true, "addOns": "gate"}], "isObs": true, "smallObs": {"obsNo": 2, "obsCount": -1}},
      {"name": "B", "count": [{}], "isRocket": true, "isDrones": true, "drones": {"isArmed": true}},
      {"name": "C", "count": [{"isAddon": true, "addOns": "wood"}], "isObs": true, "smallObs": {"obsNo": 1}, "isDrones": true}]}})");
  world.AddFile("templates/t.tpl.json", R"({"root": {"id": "t"}})");
  world.AddFile("templates/a.tpl.json", R"({"root": {"id": "a", "components": [{"type": "ringaddon"}]}})");
  // The obstacle maker has two small obstacles, one barrier and a normal drone, but no armed one.
  // That makes obsNo 2 and barrier 1 each one past the end.
  world.Load(R"({"objects": [
    {"id": "om", "name": "Obs", "components": [{"type": "ObsManager", "fields": {
       "smallObs": [{"template": "templates/t"}, {"template": "templates/t"}], "Normaldrone": {"template": "templates/t"},
       "ringAddOns": [{"template": "templates/a"}]}}]},
    {"id": "rm", "name": "RingManager", "active": false, "components": [{"type": "ringmanager", "fields": {
      "levels": [{"asset": "assets/L"}], "obsM": {"ref": "om#ObsManager"}}}]}]})");
  std::vector<std::string> problems;
  LevelDataCheck::CheckScene("Level", problems);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Level: level 'L': row 0 ('A') has a negative obsCount",
                          "Level: level 'L': row 0 ('A') asks for small obstacle 2; there are 2",
                          "Level: level 'L': row 0 ('A') asks for barrier 1; there are 1",
                          "Level: level 'L': row 1 ('B') has a rocket but the layout has no rocketPrefab",
                          "Level: level 'L': row 1 ('B') has drones but the obstacle maker has no such drone template",
                          "Level: the layout needs seven gate faces, it has 0"}));
}
