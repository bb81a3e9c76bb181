/*
 * Loads small canvas scenes, runs their layout groups and compares the children's world corners
 * with positions worked out by hand. Layout runs in two ways: at once through LayoutRebuilder, or
 * at the end of a frame when something it depends on has changed. World units are pixels of a 1080
 * x 1920 screen with y upwards, so a centred rectangle has its middle at (540, 960) and the top
 * edge is y 1920.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

using namespace eng;

namespace {

// Averages the bottom-left and top-right corners, which gives the middle whatever the pivot is.
// Steps, 600 high at the screen's centre, has corners at y 660 and 1260, so this returns 960.
float WorldY(const RectTransform* rt) {
  Vec3 c[4];
  rt->GetWorldCorners(c);
  return (c[0].y + c[2].y) * 0.5f;
}

class LayoutTest : public ::testing::Test {
 protected:
  eng::testing::World world;
};

// Five step images in a column and a plane icon that ignores the layout.
constexpr const char* kSteps = R"({"objects": [
  {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "steps", "name": "Steps", "rect": {"size": [100, 600]},
     "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 20, "childAlignment": "UpperCenter",
                                                               "padding": {"top": 10}}}],
     "children": [
       {"name": "S0", "rect": {"size": [60, 80]}, "components": [{"type": "Image"}]},
       {"name": "S1", "rect": {"size": [60, 80]}, "components": [{"type": "Image"}]},
       {"name": "Plane", "rect": {"pos": [33, 44], "size": [30, 30]},
        "components": [{"type": "Image"}, {"type": "LayoutElement", "fields": {"ignoreLayout": true}}]},
       {"name": "S2", "rect": {"size": [60, 80]}, "components": [{"type": "Image"}]},
       {"name": "S3", "rect": {"size": [60, 80]}, "components": [{"type": "Image"}]},
       {"name": "S4", "rect": {"size": [60, 80]}, "components": [{"type": "Image"}]}]}]}]})";

TEST_F(LayoutTest, VerticalLayoutSpacesStepsEvenlyAndSkipsTheIgnoredIcon) {
  world.Load(kSteps);
  ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  auto* steps = world.Find<RectTransform>("Steps");
  LayoutRebuilder::ForceRebuildLayoutImmediate(steps);
  // Half the column's height of 600 above its middle: 960 + 300 = 1260.
  float top = WorldY(steps) + 300;
  for (int i = 0; i < 5; ++i) {
    auto* s = world.Find<RectTransform>("Steps/S" + std::to_string(i));
    // 10 is the top padding, 40 half a step's height, and 100 a step's 80 plus the spacing of 20.
    // S2 belongs at 1260 - 10 - 40 - 200 = 1010. The plane stands before it among the children, so
    // S2 would be lower if the plane took a slot.
    EXPECT_FLOAT_EQ(WorldY(s), top - 10 - 40 - 100.f * static_cast<float>(i)) << i;
    Vec3 c[4];
    s->GetWorldCorners(c);
    EXPECT_FLOAT_EQ((c[0].x + c[2].x) / 2, 540) << i;
  }
  // The ignored child keeps the position its scene text gave it.
  EXPECT_EQ(world.Find<RectTransform>("Steps/Plane")->anchoredPosition(), Vec2(33, 44));
}

TEST_F(LayoutTest, LayoutFollowsChangesAtTheEndOfTheFrame) {
  world.Load(kSteps);
  auto* steps = world.Find<RectTransform>("Steps");
  // The first frame lays the column out, so y2 is a settled 1010 and not the unplaced position
  // from the scene.
  world.Frames(1);
  float y2 = WorldY(world.Find<RectTransform>("Steps/S2"));
  // An inactive child gives up its slot, so the steps below S1 rise by 100: S2 from 1010 to 1110,
  // and S3 from 910 to 1010, which is y2.
  world.FindObject("Steps/S1")->SetActive(false);
  world.Frames(1);
  EXPECT_FLOAT_EQ(WorldY(world.Find<RectTransform>("Steps/S2")), y2 + 100);
  // A child moved by hand stays put until the layout's inputs change again.
  auto* s3 = world.Find<RectTransform>("Steps/S3");
  s3->set_anchoredPosition(s3->anchoredPosition() + Vec2(0, 5));
  world.Frames(1);
  EXPECT_FLOAT_EQ(WorldY(s3), y2 + 5);
  // A forced rebuild does not wait for a changed input, so it takes back the 5 units the frame
  // left alone.
  LayoutRebuilder::ForceRebuildLayoutImmediate(steps);
  EXPECT_FLOAT_EQ(WorldY(s3), y2);
}

TEST_F(LayoutTest, GridFillsRowsLeftToRightThenTopToBottom) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "g", "name": "Grid", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [400, 100]},
       "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [100, 50], "spacing2": [10, 20],
                                                             "constraintCount": 3}},
                      {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
       "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}},
                    {"name": "D", "rect": {}}, {"name": "E", "rect": {}}]}]}]})");
  ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  auto* grid = world.Find<RectTransform>("Grid");
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // Five cells in threes make two rows: 50 + 20 + 50 = 120. The pivot's y is 1, so the growth from
  // 100 to 120 goes downwards and the top stays at 1920.
  EXPECT_FLOAT_EQ(grid->rect().height, 120);
  struct Cell {
    const char* name;
    float left, top;
  };
  // Columns are 100 + 10 = 110 apart and rows 50 + 20 = 70, counted from the screen's top-left
  // corner. D, the fourth cell, starts the second row at left 0 and top 1920 - 70 = 1850.
  for (Cell c :
       {Cell{"A", 0, 1920}, Cell{"B", 110, 1920}, Cell{"C", 220, 1920}, Cell{"D", 0, 1850}, Cell{"E", 110, 1850}}) {
    Vec3 w[4];
    world.Find<RectTransform>(std::string("Grid/") + c.name)->GetWorldCorners(w);
    EXPECT_EQ(w[1], Vec3(c.left, c.top, 0)) << c.name;
  }
}

}  // namespace
