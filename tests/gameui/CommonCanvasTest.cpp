/*
 * Loads a small JSON scene with a CommonCanvas and checks where it puts its counters and what it
 * hides. The first test sets the remote value "new_iaps" before loading and looks at the result
 * after one frame. The second calls the two layout methods directly and compares positions. Both
 * rely on Scene() giving the rectangles they compare distinct coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "gameui/CommonCanvas.h"

using namespace eng;

namespace {

// Builds one child object that has an id and a position but no name; the tests look such objects
// up by that id.
std::string Rect(const std::string& id, float x, float y) {
  return R"({"id": ")" + id + R"(", "rect": {"pos": [)" + std::to_string(x) + "," + std::to_string(y) + "]}}";
}

// The currency canvas with its counters, both layouts' rectangles and the
// remote helper and A/B holder that carry "new_iaps".
std::string Scene() {
  // The layout rectangles sit at (1, 1) to (8, 8), one number each, so a counter's position tells
  // which rectangle it was taken from. The counters start at (0, 0), which matches none of them.
  return R"({"objects": [
    {"id": "Remote", "components": [{"type": "OV_RemoteConfigHelper"}]},
    {"id": "AB", "components": [{"type": "ABmanager"}]},
    {"id": "Canvas", "components": [{"type": "GraphicRaycaster"}, {"type": "CommonCanvas", "fields": {
      "cashParent": {"ref": "Cash"}, "brickParent": {"ref": "Brick"}, "skipItParent": {"ref": "Skip"},
      "hangarcashPos": {"ref": "HCash"}, "hangarbrickPos": {"ref": "HBrick"}, "hangarskipItPos": {"ref": "HSkip"},
      "hangarskipBrickItPos": {"ref": "HSkipAlt"},
      "defaultcashPos": {"ref": "DCash"}, "defaultbrickPos": {"ref": "DBrick"}, "defaultskipItPos": {"ref": "DSkip"},
      "defaultskipBrickItPos": {"ref": "DSkipAlt"},
      "plusSign": [{"ref": "Plus1"}, {"ref": "Plus2"}], "graphicRay": {"ref": "Canvas#GraphicRaycaster"},
      "cashtextP": {"ref": "CashText"}, "skipitstextP": {"ref": "SkipText"}, "DebugButton": {"ref": "Debug"}}}],
     "children": [)" +
         Rect("Cash", 0, 0) + "," + Rect("Brick", 0, 0) + "," + Rect("Skip", 0, 0) + "," + Rect("HCash", 1, 1) + "," +
         Rect("HBrick", 2, 2) + "," + Rect("HSkip", 3, 3) + "," + Rect("HSkipAlt", 4, 4) + "," + Rect("DCash", 5, 5) +
         "," + Rect("DBrick", 6, 6) + "," + Rect("DSkip", 7, 7) + "," + Rect("DSkipAlt", 8, 8) + "," +
         Rect("CashText", 30, 12) + "," + Rect("SkipText", 25, 9) + R"(,
       {"id": "Plus1"}, {"id": "Plus2"}, {"id": "Debug"}]}]})";
}

// The id must belong to an object with a RectTransform, since the result of the lookup is used
// unchecked.
Vec2 Pos(eng::testing::World& world, const char* id) { return world.Find<RectTransform>(id)->anchoredPosition(); }

TEST(CommonCanvasTest, NewIapsOffHidesThePlusSignsIgnoresTouchesAndMovesTheTexts) {
  struct Case {
    const char* remote;
    bool storeOn;
  };
  for (Case c : {Case{"false", false}, Case{"true", true}}) {
    SCOPED_TRACE(c.remote);
    eng::testing::World world;
    // Set before Load so that the value is there when the canvas starts. Each case has its own
    // world, so nothing hidden or moved in one case carries over to the next.
    world.sdk().remoteValues["new_iaps"] = c.remote;
    world.Load(Scene());
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    EXPECT_EQ(world.FindObject("Plus1")->activeSelf(), c.storeOn);
    EXPECT_EQ(world.FindObject("Plus2")->activeSelf(), c.storeOn);
    EXPECT_EQ(world.Find<GraphicRaycaster>("Canvas")->enabled(), c.storeOn);
    // With the store off just x changes, from 30 to -19 here and from 25 to 0 below; y keeps the
    // value from the scene.
    EXPECT_EQ(Pos(world, "CashText"), c.storeOn ? Vec2(30, 12) : Vec2(-19, 12));
    EXPECT_EQ(Pos(world, "SkipText"), c.storeOn ? Vec2(25, 9) : Vec2(0, 9));
    // The debug lock has not been passed and there is none in the scene.
    EXPECT_FALSE(world.FindObject("Debug")->activeSelf());
    // The whole list is compared, so a second warning of any kind fails the test too.
    EXPECT_EQ(world.LogTexts(LogType::Warning),
              std::vector<std::string>{"CommonCanvas:: DebugModeProtection is not assigned."});
  }
}

TEST(CommonCanvasTest, WithoutTheBaseTheSkipTicketCounterTakesTheAlternativeRectangleInBothLayouts) {
  eng::testing::World world;
  world.Load(Scene());
  auto* canvas = world.Find<CommonCanvas>("Canvas");
  struct Case {
    bool hangar, base;
    Vec2 cash, skip;
  };
  // One canvas goes through all four cases in turn, so each call has to overwrite the positions
  // left by the one before. The base flag moves the skip counter alone: in the hangar layout cash
  // stays at (1, 1) while skip goes from (3, 3) to (4, 4).
  for (Case c : {Case{true, true, {1, 1}, {3, 3}}, Case{true, false, {1, 1}, {4, 4}}, Case{false, true, {5, 5}, {7, 7}},
                 Case{false, false, {5, 5}, {8, 8}}}) {
    if (c.hangar)
      canvas->SetHangarUI(c.base);
    else
      canvas->SetDefaultUI(c.base);
    EXPECT_EQ(Pos(world, "Cash"), c.cash);
    EXPECT_EQ(Pos(world, "Skip"), c.skip);
  }
}

}  // namespace
