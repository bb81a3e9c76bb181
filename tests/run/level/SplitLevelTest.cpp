// The split levels of the upgrade-stats mode: a flight level and a bomb-drop
// level taken in turn, composed into the level a run plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/level/ringmanager.h"
#include "run/level/ringsParent.h"

using namespace eng;

namespace {
// Turns names into a JSON array of rows. Each row has a spawnDistance of 10 and a single gate, so
// a course of n such rows is 10 x n long.
std::string Rows(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names)
    out += (out.empty() ? "" : ", ") + std::string(R"({"name": ")") + n +
           R"(", "spawnDistance": 10, "count": [{"Action": "add", "Value": 1}]})";
  return "[" + out + "]";
}

// A null level gives an empty list, so a comparison fails with readable output and not with a
// crash.
std::vector<std::string> RowNames(const levelmanager* level) {
  std::vector<std::string> names;
  if (level)
    for (const ringsaction& row : level->rings) names.push_back(row.name);
  return names;
}

// Flight levels F0 to F2, bomb-drop levels D0 and D1, ordinary levels L0 and
// L1; `scene` lists them as the test case needs.
class SplitLevelTest : public ::testing::Test {
 protected:
  // The remote value switches the mode on, and the records differ in their drop row. F0 drops
  // after two of its three rows, so FC is no flight row; F1 has no flight rows; F2's drop row of 5
  // lies past its two rows. L0 has one bomb-drop row, LB, and in L1 the only row is one.
  void SetUp() override {
    world.sdk().remoteValues["upgrade_stats_eb"] = "true";
    AddLevel("F0", 2, {"FA", "FB", "FC"}, R"(, "bgNo": 2, "minPower": 5, "maxPower": 50, "startDistance": 70,
        "upgradeStatsOverride": {"asset": "assets/Override"})");
    AddLevel("F1", 0, {"GA"});
    AddLevel("F2", 5, {"HA", "HB"});
    AddLevel("L0", 1, {"LA", "LB"});
    AddLevel("L1", 0, {"MA"});
    world.AddFile("assets/D0.asset.json",
                  R"({"type": "UpgradeStatsBombDropLevelConfig", "fields": {"rings": )" + Rows({"D0a"}) + "}}");
    world.AddFile("assets/D1.asset.json",
                  R"({"type": "UpgradeStatsBombDropLevelConfig", "fields": {"rings": )" + Rows({"D1a", "D1b"}) + "}}");
    world.AddFile("assets/Override.asset.json", R"({"type": "LevelUpgradeStatsConfig"})");
    world.AddFile("templates/face.tpl.json", R"({"root": {"id": "f"}})");
    world.AddFile("templates/row.tpl.json", R"({"root": {"id": "row", "components": [{"type": "ringsParent",
        "fields": {"ringsC": [{"ref": "g#rings"}]}}], "children": [{"id": "g", "active": false, "components": [{"type": "rings"}]}]}})");
  }
  // The flag is static and would outlast this test's world, so it is put back for the tests that
  // follow.
  void TearDown() override { UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true); }
  void AddLevel(const std::string& name, int bombDropNo, const std::vector<std::string>& rows,
                const std::string& more = "") {
    // The extra fields come after the standard ones. F0 uses this to name maxPower a second time,
    // and the later value, 50, is the one that counts.
    world.AddFile("assets/" + name + ".asset.json",
                  R"({"type": "levelmanager", "fields": {"maxPower": 10, "BombDropNo": )" + std::to_string(bombDropNo) +
                      R"(, "rings": )" + Rows(rows) + more + "}}");
  }
  // Turns asset names into a JSON array of references; no names give an empty array.
  static std::string List(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
      out += (out.empty() ? "" : ", ") + std::string(R"({"asset": "assets/)") + n + "\"}";
    return "[" + out + "]";
  }
  // The level scene: remote values, the layout with its lists, a container
  // and an end part; `stats` adds an upgrade-stats manager, ahead of the
  // layout or, with `statsLast`, after it.
  ringmanager* Load(const std::vector<std::string>& flights, const std::vector<std::string>& bombDrops,
                    const std::vector<std::string>& ordinary, bool stats = false, bool statsLast = false) {
    world.AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig"})");
    // A test may load the scene several times, so earlier messages are dropped before the logs are
    // compared.
    world.ClearLogs();
    // The text ends in a comma because it normally stands ahead of other objects. Placed last, it
    // loses that comma and gets one in front, which keeps the JSON valid.
    const std::string manager = R"({"id": "stats", "components": [{"type": "UpgradeStatsManager",
                                   "fields": {"_config": {"asset": "assets/stats"}}}]},
                                   {"id": "s", "components": [{"type": "newrocketContrlr"}]},)";
    world.Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},)" +
               std::string(stats && !statsLast ? manager : "") +
               R"({"id": "c", "name": "Container"},
      {"id": "end", "name": "End", "active": false, "children": [{"id": "land", "name": "Land"}]},
      {"id": "rm", "name": "RM", "components": [{"type": "ringmanager", "fields": {
        "upgradeStatsLevels": )" +
               List(flights) + R"(, "upgradeStatsBombDropLevels": )" + List(bombDrops) + R"(, "levels": )" +
               List(ordinary) + R"(,
        "ringPrefab": {"template": "templates/row"}, "TopDownringPrefab": {"template": "templates/row"},
        "InnerRings": [{"template": "templates/face"}], )" +
               std::string(stats ? R"("rC": {"ref": "s#newrocketContrlr"}, )" : "") + R"(
        "RingContainer": {"ref": "c"}, "EndPart": {"ref": "end"}, "EndPartLand": {"ref": "land"}}}]})" +
               std::string(stats && statsLast ? "," + manager.substr(0, manager.size() - 1) : "") + "]}");
    // One frame lets the components start, so the returned layout has already chosen its level and
    // laid out its rows.
    world.Frames(1);
    return world.Find<ringmanager>("RM");
  }
  eng::testing::World world;
};
}  // namespace

// Level index 1 plays the first flight level, 2 the second and so on. The bomb-drop preference is
// taken modulo the number of bomb-drop levels, so 5 with two levels means D1. The composed level
// has the flight rows first and the bomb-drop rows after them.
TEST_F(SplitLevelTest, TheFlightLevelAndTheBombDropLevelInTurnMakeTheLevel) {
  struct Case {
    int levelIndex;
    int bombDropPref;  // -100: absent
    bool bombDropLevels;
    std::string name;
    std::vector<std::string> rows;
    // The drop row of the composed level, which equals the number of flight rows kept: F2 asks for
    // 5 but has two rows, so it becomes 2.
    int bombDropNo;
  };
  const std::vector<Case> cases = {
      // The preference starts at 1: the second bomb-drop level comes first.
      {1, -100, true, "F0_Flight__D1_BombDrop", {"FA", "FB", "D1a", "D1b"}, 2},
      {1, 2, true, "F0_Flight__D0_BombDrop", {"FA", "FB", "D0a"}, 2},
      {1, 5, true, "F0_Flight__D1_BombDrop", {"FA", "FB", "D1a", "D1b"}, 2},
      {1, -3, true, "F0_Flight__D0_BombDrop", {"FA", "FB", "D0a"}, 2},  // negative reads as 0
      // A flight level without flight rows: every row is a bomb-drop row.
      {2, 0, true, "F1_Flight__D0_BombDrop", {"D0a"}, 0},
      // A drop row past the last row keeps every flight row.
      {3, 0, true, "F2_Flight__D0_BombDrop", {"HA", "HB", "D0a"}, 2},
      // Past the end of the flight levels they loop (from the last of three).
      {9, 0, true, "F2_Flight__D0_BombDrop", {"HA", "HB", "D0a"}, 2},
      // Without bomb-drop levels the ordinary levels lend their bomb-drop rows.
      {1, 0, false, "F0_Flight__L0_BombDropRuntime_BombDrop", {"FA", "FB", "LB"}, 2},
      {1, 1, false, "F0_Flight__L1_BombDropRuntime_BombDrop", {"FA", "FB", "MA"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelIndex) + " pref " + std::to_string(c.bombDropPref) + " " + c.name);
    // Preferences outlast a scene load; without this, a case that leaves the bomb-drop preference
    // absent would read the value of the case before.
    Prefs::DeleteAll();
    Prefs::SetInt("upgradeStatsLevelNoPref", c.levelIndex);
    if (c.bombDropPref != -100) Prefs::SetInt("upgradeStatsBombDropLevelNoPref", c.bombDropPref);
    ringmanager* layout =
        Load({"F0", "F1", "F2"}, c.bombDropLevels ? std::vector<std::string>{"D0", "D1"} : std::vector<std::string>{},
             {"L0", "L1"});
    const levelmanager* level = layout->l.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), c.name);
    // _activeLevel holds the composed level, and the layout plays that same object.
    EXPECT_EQ(layout->_activeLevel.get(), level);
    EXPECT_TRUE(level->assetPath().empty()) << "a composed level is no asset on disk";
    EXPECT_EQ(RowNames(level), c.rows);
    EXPECT_EQ(level->BombDropNo, c.bombDropNo);
    ASSERT_EQ(layout->rings.size(), c.rows.size()) << "the composed level is laid out";
    // Rows before the drop row are flight rows and the rest are bomb-drop rows. With a drop row of
    // 0 the very first row is already a bomb-drop row.
    for (int i = 0; i < static_cast<int>(c.rows.size()); ++i)
      EXPECT_EQ(layout->rings[static_cast<std::size_t>(i)]->Phase,
                i < c.bombDropNo ? SkillPhase::Flight : SkillPhase::BombDrop)
          << i;
    EXPECT_EQ(world.LogTexts(LogType::Warning), std::vector<std::string>{});
  }
  // The records themselves are never changed.
  ringmanager* layout = world.Find<ringmanager>("RM");
  EXPECT_EQ(RowNames(layout->_legacyLevels[0].get()), (std::vector<std::string>{"LA", "LB"}));
}

TEST_F(SplitLevelTest, TheManagerTakesTheLevelsOverrideWhereverItStandsInTheScene) {
  // The layout and the manager start in scene order, so both orders are tried: the override has to
  // arrive whether the manager comes first or last.
  for (bool statsLast : {false, true}) {
    SCOPED_TRACE(statsLast ? "manager after the layout" : "manager before the layout");
    Prefs::DeleteAll();
    Prefs::SetInt("upgradeStatsLevelNoPref", 1);
    ringmanager* layout = Load({"F0"}, {"D0"}, {"L0"}, true, statsLast);
    ASSERT_TRUE(layout && layout->l);
    UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
    ASSERT_NE(stats, nullptr);
    // Instance is static and the scene is loaded twice, so this makes sure that it points to the
    // manager of the current scene.
    EXPECT_EQ(stats->gameObject(), world.FindObject("stats"));
    ASSERT_NE(layout->l->upgradeStatsOverride.get(), nullptr);
    EXPECT_EQ(stats->_levelOverride.get(), layout->l->upgradeStatsOverride.get());
  }
}

TEST_F(SplitLevelTest, TheComposedLevelKeepsTheFlightLevelsSettings) {
  Prefs::SetInt("upgradeStatsLevelNoPref", 1);
  ringmanager* layout = Load({"F0"}, {"D0"}, {"L0"});
  const levelmanager* level = layout->l.get();
  // The layout remembers both source records beside the composed level, which lets the test
  // compare the result with what it was made from.
  const levelmanager* flight = layout->_flightLevelSource.get();
  ASSERT_TRUE(level && flight);
  EXPECT_EQ(flight->assetPath(), "F0");
  EXPECT_EQ(layout->_bombDropLevelSource->assetPath(), "D0");
  EXPECT_EQ(level->minPower, 5);
  EXPECT_EQ(level->maxPower, 50);
  EXPECT_EQ(level->bgNo, 2);
  EXPECT_EQ(level->startDistance, 70);
  ASSERT_NE(level->upgradeStatsOverride.get(), nullptr);
  // The same override object is expected, not an equal copy.
  EXPECT_EQ(level->upgradeStatsOverride.get(), flight->upgradeStatsOverride.get());
  EXPECT_EQ(RowNames(flight), (std::vector<std::string>{"FA", "FB", "FC"})) << "the flight level is unchanged";
  const std::vector<std::string> logs = world.LogTexts(LogType::Log);
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Level Set Last Level NameF0_Flight__D0_BombDrop"), logs.end());
  // Without bomb-drop rows the flight level plays as it is; without a flight
  // level there is none.
  EXPECT_EQ(layout->ComposeUpgradeStatsLevel(layout->_flightLevelSource.get(), nullptr), flight);
  // A missing flight level gives null even when there are bomb-drop rows, so a caller has to be
  // ready for no level.
  EXPECT_EQ(layout->ComposeUpgradeStatsLevel(nullptr, layout->_bombDropLevelSource.get()), nullptr);
}

// The split needs the mode switched on, a level index above 0 and some bomb-drop rows. If one of
// these is lacking, the ordinary list is used, and if that is empty too, no level is chosen.
TEST_F(SplitLevelTest, WhenTheSplitDoesNotApplyTheOrdinaryListPlays) {
  struct Case {
    int levelIndex;
    std::string remote;
    std::vector<std::string> bombDrops, ordinary;
    std::string level;  // empty: none
  };
  for (const Case& c : {
           Case{0, "true", {"D0"}, {"L0", "L1"}, "L0"},   // level 0 is never split
           Case{1, "false", {"D0"}, {"L0", "L1"}, "L1"},  // the mode is off
           Case{1, "true", {}, {}, ""},                   // no bomb-drop rows anywhere, no ordinary level
       }) {
    SCOPED_TRACE(std::to_string(c.levelIndex) + " " + c.remote + " " + c.level);
    Prefs::DeleteAll();
    world.sdk().remoteValues["upgrade_stats_eb"] = c.remote;
    // The mode decides which preference holds the level index, so the case has to store it under
    // the key that will be read.
    Prefs::SetInt(c.remote == "true" ? "upgradeStatsLevelNoPref" : "rocketLevelNoPref", c.levelIndex);
    ringmanager* layout = Load({"F0"}, c.bombDrops, c.ordinary);
    EXPECT_EQ(layout->l ? layout->l->assetPath() : std::string(), c.level);
    // Both stay null here, since they are set for a composed level and not for an ordinary one.
    EXPECT_EQ(layout->_activeLevel.get(), nullptr);
    EXPECT_EQ(layout->_flightLevelSource.get(), nullptr);
    // In the last case there is no level at all, and saving must still work.
    layout->SaveParts();
    EXPECT_FALSE(Prefs::HasKey("upgradeStatsBombDropLevelNoPref")) << "no split level, no turn taken";
  }
}

// Each round loads the scene, notes the level and saves, so the next round reads what this one
// stored. The bomb-drop turn goes D0, D1, D0, D1, while the flight level stays at F1 once the
// index passes the second entry.
TEST_F(SplitLevelTest, EachSplitLevelTakesTheNextBombDropLevel) {
  Prefs::SetInt("upgradeStatsLevelNoPref", 1);
  Prefs::SetInt("upgradeStatsBombDropLevelNoPref", -7);
  std::vector<std::string> played;
  for (int run = 0; run < 4; ++run) {
    ringmanager* layout = Load({"F0", "F1"}, {"D0", "D1"}, {"L0"});
    played.push_back(layout->l->name());
    layout->SaveParts();
  }
  EXPECT_EQ(played, (std::vector<std::string>{"F0_Flight__D0_BombDrop", "F1_Flight__D1_BombDrop",
                                              "F1_Flight__D0_BombDrop", "F1_Flight__D1_BombDrop"}))
      << "the flight levels advance with the level index (the last one loops), the bomb-drop levels in turn";
  // The stored -7 counted as 0, and four saves make 4; adding to the raw value would have ended at
  // -3. The level index went from 1 to 5.
  EXPECT_EQ(Prefs::GetInt("upgradeStatsBombDropLevelNoPref"), 4);
  EXPECT_EQ(Prefs::GetInt("upgradeStatsLevelNoPref"), 5);
}

TEST_F(SplitLevelTest, WithTheFeatureOnMoreRowsWaitAheadAndTheEndPartStandsBack) {
  // All ten rows are flight rows, as the drop row is 10. With D0's single row the course has
  // eleven, more than the window of active rows, so the window can be seen to move.
  AddLevel("Long", 10, {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"});
  Prefs::SetInt("upgradeStatsLevelNoPref", 1);
  ringmanager* layout = Load({"Long"}, {"D0"}, {"L0"}, true);
  ASSERT_TRUE(UpgradeStatsManager::IsFeatureEnabled());
  ASSERT_EQ(layout->rings.size(), 11u);
  // Counts the rows whose own object is switched on; the others are laid out but wait inactive.
  int active = 0;
  for (const auto& r : layout->rings) active += r->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 8) << "4 + 4 extra rows";
  EXPECT_EQ(layout->ringenableCount, 8);
  // One call brings in one more row, which takes the count from 8 to 9.
  layout->EnableNextRing();
  EXPECT_EQ(layout->ringenableCount, 9) << "before the drop the window stays 8 rows ahead";
  // Eleven rows of 10: the forward cursor is at 110.
  EXPECT_EQ(world.FindObject("End")->transform()->localPosition(), Vec3(0, -30, 110 + 5 - 50));
  EXPECT_FALSE(world.FindObject("End/Land")->activeSelf()) << "the land waits for the drop";
  // Placing the end part for the drop also switches its land on, which was off until then.
  layout->SnapEndPartToZ(12);
  EXPECT_TRUE(world.FindObject("End/Land")->activeSelf());
}
