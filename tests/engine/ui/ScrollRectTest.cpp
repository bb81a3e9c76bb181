// The scroll view: its clamping rules at their boundaries, and a finger that
// drags a list in a masked viewport through the input layer, as in a game.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/engine/ui/UiProbe.h"

using namespace eng;
using uitest::UiProbe;

namespace {

// The two edges of the content and of the view along one axis, in the same coordinates. startAtMax
// is true where the content begins at its larger edge, the top of a vertical list, and false for a
// horizontal one that begins at its left.
struct ShiftCase {
  const char* what;
  float cMin, cMax, vMin, vMax;
  bool startAtMax;
  float shift, normalized;
};

TEST(ScrollRectRulesTest, TheContentIsClampedToItsBoundsAndItsPositionReadsFromBottomToTop) {
  // Content longer than the view moves just far enough to close a gap at either end: a top at 100
  // under a view top at 200 shifts by 100. Content that is no longer than the view has its
  // starting edge put on the view's: a top at 0 shifts by 200, and a left edge at 50 by -200 - 50
  // = -250.
  const ShiftCase cases[] = {
      {"longer, top on the view's top", -800, 200, -200, 200, true, 0, 1},
      {"longer, bottom on the view's bottom", -200, 800, -200, 200, true, 0, 0},
      {"longer, half way", -500, 500, -200, 200, true, 0, 0.5f},
      {"longer, a gap above", -1000, 100, -200, 200, true, 100, 0},
      {"longer, a gap below", 0, 1100, -200, 200, true, -200, 0},
      {"longer by one unit, a gap below", -199, 202, -200, 200, true, -1, 0},
      {"equal, one unit high", -199, 201, -200, 200, true, -1, 1},
      {"equal, top on the top", -200, 200, -200, 200, true, 0, 1},
      {"shorter: its top goes to the top", -300, 0, -200, 200, true, 200, 1},
      {"shorter, horizontal: its left goes to the left", 50, 150, -200, 200, false, -250, 0},
      {"empty content", 0, 0, -200, 200, true, 200, 1},
  };
  for (const ShiftCase& c : cases) {
    EXPECT_FLOAT_EQ(ScrollRect::ClampShift(c.cMin, c.cMax, c.vMin, c.vMax, c.startAtMax), c.shift) << c.what;
    const float n = ScrollRect::NormalizedOf(c.cMin, c.cMax, c.vMin, c.vMax, c.startAtMax);
    // The normalized column counts only in rows that need no shift; in the others it is a filler.
    // Half way, 300 of the 600 hidden units lie below the view, which reads as 0.5.
    if (c.shift == 0) {
      EXPECT_FLOAT_EQ(n, c.normalized) << c.what;
    }
  }
}

TEST(ScrollRectRulesTest, ANormalizedPositionIsReachedWithinItsRange) {
  // A content 1000 high in a view 400 high: 600 hidden.
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(1, -800, 200, -200, 200, true), 0) << "already at the top";
  // The bottom has to rise from -800 to the view's -200, which is 600; the row after this asks for
  // half of that.
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(0, -800, 200, -200, 200, true), 600) << "to the bottom";
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(0.5f, -800, 200, -200, 200, true), 300);
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(7, -800, 200, -200, 200, true), 0) << "clamped to 1";
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(-3, -800, 200, -200, 200, true), 600) << "clamped to 0";
  // NaN names no position, so only the gap above is closed: the top goes from 100 to 200.
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(NAN, -1000, 100, -200, 200, true), 100) << "only clamped";
  // 300 of content in a view of 400 has no range to scroll, so the requested 0 is passed over and
  // the top goes from 0 to 200.
  EXPECT_FLOAT_EQ(ScrollRect::ShiftToNormalized(0, -300, 0, -200, 200, true), 200) << "a short content keeps its top";
}

// A viewport 600 x 400 at the screen's centre (1080 x 1920 pixels), masking
// a list of ten rows 100 high: the first four show, the last six lie below.
std::string Scene() {
  std::string rows;
  for (int i = 0; i < 10; ++i) {
    if (i) rows += ",";
    // Anchors 0 to 1 with a width of 0 make a row as wide as the list. Anchor and pivot are at the
    // top, so row i begins 100 * i below the list's top: row 3 covers 300 to 400.
    rows += R"({"id": "row)" + std::to_string(i) + R"(", "name": "Row)" + std::to_string(i) +
            R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, )" +
            std::to_string(-100 * i) + R"(], "size": [0, 100]},
      "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": "hud#UiTestProbe", "method": "Note", "arg": "row )" +
            std::to_string(i) + R"("}]}}]})";
  }
  // The list hangs by its top from the viewport's top, so its anchored y reads as the distance
  // scrolled: 0 at the top and 1000 - 400 = 600 at the bottom. The tests below compare against
  // that range.
  return R"({"objects": [
  {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": "hud", "name": "Hud", "components": [{"type": "UiTestProbe"}]},
  {"id": "main", "name": "MainCanvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "children": [
     {"id": "view", "name": "View", "rect": {"pos": [0, 0], "size": [600, 400]},
      "components": [{"type": "Image"}, {"type": "Mask", "fields": {"showMaskGraphic": false}},
                     {"type": "ScrollRect", "fields": {"content": {"ref": "list#RectTransform"}}}],
      "children": [
        {"id": "list", "name": "List",
         "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 1000]},
         "children": [)" +
         rows + R"(]}]}]}
]})";
}

class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(Scene());
    ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
    probe = world.Find<UiProbe>("Hud");
    scroll = world.Find<ScrollRect>("View");
    list = world.Find<RectTransform>("List");
    world.Frames(1);
  }
  // A finger from (540, y0) to (540, y1) in `steps` moves, then lifted.
  void Drag(float y0, float y1, int steps = 6) {
    world.input().TouchBegin(0, Vec2(540, y0));
    world.Frames(1);
    for (int s = 1; s <= steps; ++s) {
      // Evenly spaced moves with a frame for each: 800 to 1100 in six passes 850, 900 and so on,
      // and the last one lands on y1.
      world.input().TouchMove(0, Vec2(540, y0 + (y1 - y0) * static_cast<float>(s) / static_cast<float>(steps)));
      world.Frames(1);
    }
    world.input().TouchEnd(0);
    // Frames after the release give a click time to arrive, so an empty call list afterwards means
    // there was none.
    world.Frames(2);
  }
  // A press and a release with no move between them, so it cannot turn into a drag.
  void Tap(float y) {
    world.input().TouchBegin(0, Vec2(540, y));
    world.Frames(1);
    world.input().TouchEnd(0);
    world.Frames(2);
  }
  eng::testing::World world;
  UiProbe* probe = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* list = nullptr;
};

TEST_F(ScrollRectTest, ARowBelowTheViewportTakesNoTapUntilADragBringsItUp) {
  // Row 5's centre: 550 below the list's top, the list's top at the
  // viewport's (960 + 200 = 1160): y 610, below the viewport's bottom (760).
  Tap(610);
  EXPECT_TRUE(probe->calls.empty()) << "the mask keeps the hidden row from the pointer";
  Drag(800, 1100);
  // The list follows the finger's whole 300, including the stretch before the drag threshold was
  // passed.
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 300);
  EXPECT_TRUE(probe->calls.empty()) << "a drag clicks nothing, though it began on a row";
  Tap(910);  // row 5, 300 higher now
  EXPECT_EQ(probe->calls, std::vector<std::string>{"row 5"});
}

TEST_F(ScrollRectTest, ADragStopsAtEitherEndOfTheList) {
  // The finger travels 1000 but only 600 is hidden. The press has to fall inside the viewport, y
  // 760 to 1160, while the moves may leave it.
  Drag(800, 1800, 10);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 600) << "the list's bottom on the viewport's";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  // Starts from the clamped 600 and goes down by 200. The 400 the last drag overshot is forgotten;
  // if it were kept, the list would not move yet.
  Drag(1100, 900);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 400) << "a new drag moves from where the last one left it";
  // From 400 these three drags give 600 (700 clamped), then 200, then 0 (-700 clamped).
  Drag(800, 1100);
  Drag(1100, 700);
  Drag(1100, 200, 10);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0) << "the list's top on the viewport's";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, APressThatMovesLessThanTheDragThresholdStillClicks) {
  // Read from the scene's event system, so the test holds for whatever threshold is set there.
  const float threshold = EventSystem::current()->pixelDragThreshold;
  EXPECT_TRUE(EventSystem::PastDragThreshold(Vec2(0, 0), Vec2(0, threshold), threshold)) << "equal drags";
  EXPECT_FALSE(EventSystem::PastDragThreshold(Vec2(0, 0), Vec2(0, threshold - 0.5f), threshold));
  Drag(1110, 1110 + threshold - 1, 2);  // row 0 (centre 1110), moved by less than the threshold
  EXPECT_EQ(probe->calls, std::vector<std::string>{"row 0"});
  // The list has not moved either: a press short of the threshold scrolls nothing.
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, TheNormalizedPositionScrollsToTheEndsAndAShrunkListIsClampedAgain) {
  scroll->set_verticalNormalizedPosition(0);
  // No frame runs between the setter and this check, so setting the position moves the list at
  // once.
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 600);
  scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 300);
  scroll->set_verticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0);
  scroll->set_verticalNormalizedPosition(0);
  // The list shrinks to 500: its bottom would leave a gap of 500.
  list->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);
  world.Frames(1);
  // The resize keeps the list's top where it was, at 600. With 500 of content only 500 - 400 = 100
  // can be hidden, and the frame's clamp brings the list back to that.
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 100);
  // Shorter than the viewport: its top goes back to the viewport's top.
  list->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
  world.Frames(1);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0);
  // With nothing left to scroll the position reads as 1, the top.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, AHorizontalOnlyViewIgnoresVerticalDrags) {
  // Set on the component after the scene has started, so the flags must be obeyed when a drag
  // comes and not only at load.
  scroll->vertical = false;
  scroll->horizontal = true;
  Drag(800, 1100);
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(list->anchoredPosition().x, 0) << "the list is as wide as the view";
}

}  // namespace
