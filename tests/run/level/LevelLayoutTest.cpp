// The level layout: which record a run plays, the looping past the end of the
// list, bad stored indexes and empty lists, and where the course is laid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/level/ringmanager.h"
#include "run/level/ringsParent.h"

using namespace eng;

// LoopedIndex returns the entry to play and moves the cursor, passed by reference, on to the next
// one. In a list of 30 the loop covers 16 to 29, so after 29 comes 16 again.
TEST(LevelLayoutTest, PastTheEndTheListLoopsFromItsLoopStart) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "rm", "name": "RM", "components": [{"type": "ringmanager"}]}]})");
  auto* layout = world.Find<ringmanager>("RM");
  int cursor = 16;
  std::vector<int> played;
  for (int i = 0; i < 16; ++i) played.push_back(layout->LoopedIndex(30, cursor));
  EXPECT_EQ(played, (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 16, 17}));
  cursor = 40;  // the list was shortened by an update
  EXPECT_EQ(layout->LoopedIndex(30, cursor), 16);
  cursor = 3;
  // Five entries do not reach the loop start of 16, so the last index, 4, takes its place. From 3
  // the calls give 3, then 4, then 4 again.
  EXPECT_EQ(layout->LoopedIndex(5, cursor), 3) << "a short list loops from its last entry";
  EXPECT_EQ(layout->LoopedIndex(5, cursor), 4);
  EXPECT_EQ(layout->LoopedIndex(5, cursor), 4);
  // The 0 returned here is not a usable index, so a caller has to test for an empty list itself.
  EXPECT_EQ(layout->LoopedIndex(0, cursor), 0) << "an empty list";
}

namespace {
// The three records have the same content, so a test can tell which one was chosen by its asset
// path alone. The files have to be added before a scene that names them is loaded.
void AddLevels(eng::testing::World& world) {
  for (int i = 0; i < 3; ++i)
    world.AddFile("assets/L" + std::to_string(i) + ".asset.json",
                  R"({"type": "levelmanager", "fields": {"maxPower": 10, "BombDropNo": 2, "rings": [
                       {"name": "A", "spawnDistance": 60, "count": [{"Action": "add", "Value": 1}]},
                       {"name": "B", "spawnDistance": 40, "yDistance": 10, "count": [{"Action": "add", "Value": 2}]}]}})");
  world.AddFile("templates/face.tpl.json", R"({"root": {"id": "f"}})");
  world.AddFile("templates/row.tpl.json", R"({"root": {"id": "row", "components": [{"type": "ringsParent",
      "fields": {"ringsC": [{"ref": "g#rings"}]}}], "children": [{"id": "g", "active": false, "components": [{"type": "rings"}]}]}})");
}
// Takes the level list as JSON text, so that a test can pass an empty one. The end part starts
// inactive; finding it active later shows that a course was laid out.
std::string LayoutScene(const std::string& levels) {
  return R"({"objects": [
    {"id": "c", "name": "Container"},
    {"id": "end", "name": "End", "active": false},
    {"id": "rm", "name": "RM", "components": [{"type": "ringmanager", "fields": {"levels": )" +
         levels +
         R"(, "ringPrefab": {"template": "templates/row"}, "TopDownringPrefab": {"template": "templates/row"},
         "InnerRings": [{"template": "templates/face"}, {"template": "templates/face"}],
         "RingContainer": {"ref": "c"}, "EndPart": {"ref": "end"}}}]}]})";
}
}  // namespace

TEST(LevelLayoutTest, TheStoredIndexPicksTheRecordAndTheCourseIsLaidOut) {
  struct Case {
    int stored;
    std::string level;
    bool warned;
  };
  // A negative index is read as 0 and warned about. An index past the end is normal play: 7 in a
  // list of three loops to the last entry without a warning.
  for (const Case& c : {Case{1, "L1", false}, Case{-4, "L0", true}, Case{7, "L2", false}}) {
    eng::testing::World world;
    AddLevels(world);
    // The index is stored before the scene loads, because the layout picks its record as the scene
    // starts.
    Prefs::SetInt("rocketLevelNoPref", c.stored);
    world.Load(LayoutScene(R"([{"asset": "assets/L0"}, {"asset": "assets/L1"}, {"asset": "assets/L2"}])"));
    world.Frames(1);
    auto* layout = world.Find<ringmanager>("RM");
    ASSERT_NE(layout->l.get(), nullptr);
    EXPECT_EQ(layout->l->assetPath(), c.level) << c.stored;
    EXPECT_EQ(world.LogTexts(LogType::Warning).size(), c.warned ? 1u : 0u) << c.stored;
    ASSERT_EQ(layout->rings.size(), 2u);
    EXPECT_EQ(layout->rings[0]->transform()->localPosition(), Vec3(0, 0, 0));
    // A row's spawnDistance sets how far behind it the next one stands: row A's 60 places row B,
    // and B's 40 takes the forward cursor to 100.
    EXPECT_EQ(layout->rings[1]->transform()->localPosition(), Vec3(0, 0, 60));
    EXPECT_TRUE(layout->rings[1]->bombDrop) << "row BombDropNo - 1 drops the stack";
    EXPECT_EQ(layout->rings[1]->Phase, SkillPhase::Flight);
    // 30 below the downward cursor, 5 beyond the forward one.
    EXPECT_EQ(world.FindObject("End")->transform()->localPosition(), Vec3(0, -40, 105));
    EXPECT_TRUE(world.FindObject("End")->activeSelf());
  }
}

TEST(LevelLayoutTest, AnEmptyLevelListLaysOutNothingAndSaysSoOnce) {
  eng::testing::World world;
  AddLevels(world);
  world.Load(LayoutScene("[]"));
  world.Frames(3);
  auto* layout = world.Find<ringmanager>("RM");
  EXPECT_EQ(layout->l.get(), nullptr);
  EXPECT_TRUE(layout->rings.empty());
  // Three frames have run, so comparing the whole list also shows that the warning is not
  // repeated.
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"[ringmanager] the level list is empty; no course is laid out"});
  EXPECT_FALSE(world.FindObject("End")->activeSelf());
}

// Index 5 lies past the three levels, so the run plays a looped entry and SaveParts has both
// values to store: the level index goes up by one, while the loop cursor stays within the list.
TEST(LevelLayoutTest, LevelEndAdvancesTheSavedIndexAndTheLoopCursor) {
  eng::testing::World world;
  AddLevels(world);
  Prefs::SetInt("rocketLevelNoPref", 5);
  world.Load(LayoutScene(R"([{"asset": "assets/L0"}, {"asset": "assets/L1"}, {"asset": "assets/L2"}])"));
  world.Frames(1);
  world.Find<ringmanager>("RM")->SaveParts();
  EXPECT_EQ(Prefs::GetInt("rocketLevelNoPref"), 6);
  EXPECT_EQ(Prefs::GetInt("randomNoPref"), 2) << "the cursor moved on from the looped entry";
}
