/*
 * Checks how a rectangle's anchors, pivot, size and anchored position turn into a local position
 * and world corners, and how a write to one of them shows in the others. The scenes are JSON text
 * loaded into a World whose screen is 1080 x 1920; local positions count from the parent's pivot,
 * which is its centre here. Where a parent is resized or a local position is written, the test
 * runs Canvas::ForceUpdateCanvases or activates the object before it reads the outcome. A table at
 * the end feeds good and bad "rect" keys to the scene loader and compares the values and messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// The midpoint of two opposite corners, so the answer does not depend on the pivot.
Vec3 Centre(const RectTransform* rt) {
  Vec3 c[4];
  rt->GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

// Notes its object's local position when it is enabled.
class PlacementProbe : public Behaviour {
 public:
  // Grows by one entry with each enable, so comparing the whole list checks how often it happened
  // as well as where.
  std::vector<Vec3> enabledAt;
  void OnEnable() override { enabledAt.push_back(transform()->localPosition()); }
};

class RectTransformTest : public ::testing::Test {
 protected:
  eng::testing::World world;
};

// Anchor and pivot are both the top-right corner, so that corner lies at (1080 - 10, 1920 - 20) =
// (1070, 1900). Taking off the size of 100 x 50 gives the bottom-left one, (970, 1850).
TEST_F(RectTransformTest, OverlayCanvasWorldSpaceIsScreenPixels) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "corner", "name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                                 "pos": [-10, -20], "size": [100, 50]}}]}]})");
  ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  Vec3 c[4];
  world.Find<RectTransform>("Corner")->GetWorldCorners(c);
  EXPECT_EQ(c[0], Vec3(970, 1850, 0));   // bottom-left
  EXPECT_EQ(c[2], Vec3(1070, 1900, 0));  // top-right
}

TEST_F(RectTransformTest, AnchoredPositionIsTheOffsetFromTheAnchor) {
  // A cash counter anchored to the top-right of a badge: x -19 moves it by
  // exactly -19 from where x 0 puts it, however the parent is placed.
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "badge", "name": "Badge", "rect": {"pos": [123.5, -300], "size": [300, 80]}, "children": [
        {"id": "cash", "name": "Cash", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pos": [0, 0]}}]}]}]})");
  auto* cash = world.Find<RectTransform>("Cash");
  // The badge's centre is at x 540 + 123.5 = 663.5 and its right edge 150 further, so x0 is 813.5
  // and the counter should end at 794.5.
  float x0 = Centre(cash).x;
  cash->set_anchoredPosition(Vec2(-19, cash->anchoredPosition().y));
  // Read straight after the write with no canvas update between, so the setter must take effect by
  // itself.
  EXPECT_FLOAT_EQ(Centre(cash).x, x0 - 19);
  EXPECT_EQ(cash->anchoredPosition(), Vec2(-19, 0));
  EXPECT_EQ(cash->anchoredPosition3D(), Vec3(-19, 0, 0));
}

TEST_F(RectTransformTest, StretchedAnchorsCoverThatPartOfTheParent) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "p", "name": "Panel", "rect": {"size": [40, 40], "pos": [7, 7]}}]}]})");
  auto* panel = world.Find<RectTransform>("Panel");
  // The anchors span 0.1 to 0.9 of 1080 and 0.3 to 0.7 of 1920, that is x 108 to 972 and y 576 to
  // 1344.
  panel->set_anchorMin(Vec2(0.1f, 0.3f));
  panel->set_anchorMax(Vec2(0.9f, 0.7f));
  // The offsets are the distances of the rectangle's corners from their anchors. With both at zero
  // the corners lie on the anchors, which also clears the size of 40 and the position of 7 set by
  // the scene.
  panel->set_offsetMin(Vec2::zero);
  panel->set_offsetMax(Vec2::zero);
  EXPECT_EQ(panel->sizeDelta(), Vec2::zero);
  EXPECT_EQ(panel->anchoredPosition(), Vec2::zero);
  Vec3 c[4];
  panel->GetWorldCorners(c);
  // 0.1 and 0.9 are not exact in binary: compare to a thousandth of a pixel.
  auto near = [](Vec3 a, Vec3 b) { return (a - b).magnitude() < 1e-3f; };
  EXPECT_TRUE(near(c[0], Vec3(108, 576, 0)));
  EXPECT_TRUE(near(c[2], Vec3(972, 1344, 0)));
  EXPECT_TRUE(near(Vec3(panel->rect().size()), Vec3(864, 768, 0)));
}

TEST_F(RectTransformTest, WritingTheLocalPositionMovesTheAnchoredPosition) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "loot", "name": "Loot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0]}}]}]})");
  auto* loot = world.Find<RectTransform>("Loot");
  // Written past the RectTransform, so the anchored position has to be worked out backwards as the
  // local position less the anchor's: -117 + 540 = 423 and 265 + 960 = 1225.
  loot->transform()->set_localPosition(Vec3(-117, 265, 0));
  loot->transform()->set_localScale(Vec3(0.7f, 0.7f, 0.7f));
  // The update must keep the written position; placing the object from its earlier anchored
  // position would undo the write.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(loot->transform()->localPosition(), Vec3(-117, 265, 0));
  // The anchor is the canvas's bottom-left corner, (-540, -960) from its centre.
  EXPECT_EQ(loot->anchoredPosition(), Vec2(423, 1225));
}

TEST_F(RectTransformTest, ParentResizeKeepsTheAnchoredPosition) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "p", "name": "Parent", "rect": {"size": [200, 200]}, "children": [
        {"id": "k", "name": "Kid", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-5, -5]}}]}]}]})");
  auto* kid = world.Find<RectTransform>("Kid");
  // The parent's top-right corner is (100, 100) from its centre, and the offset of -5 makes 95 on
  // both axes.
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(95, 95, 0));
  world.Find<RectTransform>("Parent")->set_sizeDelta(Vec2(400, 100));
  Canvas::ForceUpdateCanvases();
  // At 400 x 100 that corner is (200, 50) from the centre, so the same offset now gives (195, 45).
  // The local position is what follows a resize.
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(195, 45, 0));
  EXPECT_EQ(kid->anchoredPosition(), Vec2(-5, -5));
}

TEST_F(RectTransformTest, CanvasScalerScalesTheCanvas) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "fields": {"referenceResolution": [540, 960], "matchWidthOrHeight": 0.5}}],
     "children": [{"id": "b", "name": "Box", "rect": {"pos": [100, 0], "size": [10, 10]}}]}]})");
  // The screen is twice the reference on both axes (1080 / 540 and 1920 / 960), so the scale is 2
  // whatever the match value. The canvas then measures 540 x 960 of its own units.
  EXPECT_EQ(world.Find<RectTransform>("Canvas")->rect().size(), Vec2(540, 960));
  // The box's 100 canvas units are 200 pixels: 540 + 200 = 740.
  EXPECT_EQ(Centre(world.Find<RectTransform>("Box")), Vec3(740, 960, 0));
}

TEST_F(RectTransformTest, BadRectKeysAreReportedAndTheRestApplies) {
  world.Load(R"({"objects": [
    {"id": "x", "name": "X", "rect": {"pos": [1, 2], "size": "big", "anchorMid": [0, 0]}}]})");
  // One error for "size", which is not two numbers, and one for "anchorMid", which is no rect key.
  EXPECT_EQ(world.LogTexts(LogType::Error).size(), 2u);
  auto* rt = world.Find<RectTransform>("X");
  // X lists no components, so the "rect" key alone has to give it a RectTransform.
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), Vec2(1, 2));
}

}  // namespace

TEST_F(RectTransformTest, AnInactiveRectangleIsPlacedByTheFirstUpdateAndWhenItBecomesActive) {
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "hidden", "name": "Hidden", "active": false, "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1]}},
      {"id": "p", "name": "Parent", "rect": {"size": [200, 200]}, "children": [
        {"id": "k", "name": "Kid", "active": false, "components": [{"type": "PlacementProbe"}],
         "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-5, -5]}}]}]}]})");
  ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  // This first update has to reach inactive objects too: Hidden and Kid are both off when their
  // positions are read below.
  Canvas::ForceUpdateCanvases();
  // Placed for the canvas's size although inactive: the top-right corner.
  EXPECT_EQ(world.FindObject("Hidden")->transform()->localPosition(), Vec3(540, 960, 0));
  GameObject* kid = world.FindObject("Kid");
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(95, 95, 0));
  world.Find<RectTransform>("Parent")->set_sizeDelta(Vec2(400, 100));
  // Nothing is read between this update and the activation, so the test does not say where the
  // inactive kid stands in the meantime.
  Canvas::ForceUpdateCanvases();
  // Active again: placed in the resized parent before its behaviours are enabled.
  kid->SetActive(true);
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(195, 45, 0));
  // A single entry shows that OnEnable did not run while the kid was inactive, and its value that
  // the behaviour saw the new place and not the old (95, 95).
  EXPECT_EQ(kid->GetComponent<PlacementProbe>()->enabledAt, (std::vector<Vec3>{Vec3(195, 45, 0)}));
  EXPECT_EQ(kid->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-5, -5));
}

// The Kid scene above names PlacementProbe as a component type in its JSON.
ENG_COMPONENT(PlacementProbe, eng::Behaviour)

// The "rect" key reads each of its keys by name; a name near one of them, or a
// value that is not two numbers, is a load error naming it, and the other
// keys still apply.
TEST(RectKeyTest, ReadsItsKeysByNameAndNamesTheBadOnes) {
  // One "rect" text, the five values expected after the load, and the messages expected in the
  // order they are reported.
  struct Case {
    const char* rect;
    Vec2 anchorMin, anchorMax, pivot, size, pos;
    std::vector<std::string> errors;
  };
  // Messages name the object by its id, 'r', and not by its name, 'R'.
  const std::string at = "inline scene: object 'r', field 'rect': ";
  const Vec2 half(0.5f, 0.5f);
  // Keys a row leaves out keep their defaults: halves for the anchors and pivot, 100 x 100 for the
  // size, zero for the position. A pair may also be an object, and one with only "y" leaves x at
  // 0. Messages come in the sorted order of the keys, capitals first, and not as written: 'Pos'
  // comes before 'anchorMid' although it stands second in its row.
  const std::vector<Case> cases = {
      {R"({})", half, half, half, {100, 100}, {0, 0}, {}},
      {R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 0], "size": [10, 20], "pos": [3, 4]})",
       {0, 1},
       {1, 1},
       {0, 0},
       {10, 20},
       {3, 4},
       {}},
      {R"({"size": {"x": 7, "y": 8}, "pos": {"y": 2}})", half, half, half, {7, 8}, {0, 2}, {}},
      {R"({"anchorMid": [0, 0], "Pos": [1, 1], "sizes": [1, 1], "pivots": [0, 0], "anchor": [0, 0], "pivot": [1, 0]})",
       half,
       half,
       {1, 0},
       {100, 100},
       {0, 0},
       {at + "'Pos' is not a rect key (anchorMin, anchorMax, pivot, pos, size)",
        at + "'anchor' is not a rect key (anchorMin, anchorMax, pivot, pos, size)",
        at + "'anchorMid' is not a rect key (anchorMin, anchorMax, pivot, pos, size)",
        at + "'pivots' is not a rect key (anchorMin, anchorMax, pivot, pos, size)",
        at + "'sizes' is not a rect key (anchorMin, anchorMax, pivot, pos, size)"}},
      {R"({"anchorMax": [1], "anchorMin": [0, 0, 0], "pivot": "middle", "pos": [1, "2"], "size": [5, 6]})",
       half,
       half,
       half,
       {5, 6},
       {0, 0},
       {at + "'anchorMax' expects two numbers", at + "'anchorMin' expects two numbers",
        at + "'pivot' expects two numbers", at + "'pos' expects two numbers"}},
  };
  for (const Case& c : cases) {
    // A new world for each row, so one row's objects and errors cannot reach the next.
    eng::testing::World world;
    world.Load(std::string(R"({"objects": [{"id": "c", "components": [{"type": "Canvas"}], "rect": {"size": [200, 100]},
        "children": [{"id": "r", "name": "R", "rect": )") +
               c.rect + "}]}]}");
    SCOPED_TRACE(c.rect);
    EXPECT_EQ(world.lastLoadErrors(), c.errors);
    // The canvas object has an id but no name, and the path finds it by that id.
    auto* rt = world.Find<RectTransform>("c/R");
    // A missing rectangle ends the whole test here, before the null pointer is used, so later rows
    // are not run.
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->anchorMin().Equals(c.anchorMin));
    EXPECT_TRUE(rt->anchorMax().Equals(c.anchorMax));
    EXPECT_TRUE(rt->pivot().Equals(c.pivot));
    EXPECT_TRUE(rt->sizeDelta().Equals(c.size));
    EXPECT_TRUE(rt->anchoredPosition().Equals(c.pos)) << rt->anchoredPosition().x << "," << rt->anchoredPosition().y;
  }
}
