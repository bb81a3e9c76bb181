// Rectangles and layouts follow every kind of change at the next canvas
// update although the updates place only what changed: each row changes one
// input after the scene settled and reads a place that depends on it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

using namespace eng;

namespace {

// A 200 x 200 panel in the middle of the 1080 x 1920 canvas with a child in
// its top-right corner, one stretched over it and one inactive; a 400 x 100
// box; a column laying out 60 x 80 children from its top, 20 apart (the
// third inactive); a spare 60 x 80 rectangle; and, outside the canvas, an
// object without a rectangle holding one.
constexpr const char* kTrackedScene = R"({"objects": [
  {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "rect": {"size": [200, 200]}, "children": [
      {"name": "Kid", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-5, -5], "size": [10, 10]}},
      {"name": "Stretch", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
      {"name": "Hidden", "active": false, "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-5, -5]}}]},
    {"name": "Box", "rect": {"pos": [100, 300], "size": [400, 100]}},
    {"name": "Column", "rect": {"size": [100, 600]},
     "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 20, "childAlignment": "UpperCenter"}}],
     "children": [{"name": "A", "rect": {"size": [60, 80]}}, {"name": "B", "rect": {"size": [60, 80]}},
                  {"name": "C", "active": false, "rect": {"size": [60, 80]}}]},
    {"name": "Spare", "rect": {"size": [60, 80]}}]},
  {"name": "Loose", "children": [{"name": "Tag", "rect": {"size": [30, 30]}}]}]})";

using W = eng::testing::World;

// One row of the table: `change` edits the settled scene, `frames` canvas updates run, then `read`
// takes a single number to compare with `expected`. A yes-or-no reading has to be turned into 1 or
// 0 to fit the float.
struct TrackedChange {
  // Printed when the row fails, because the generated test name carries just the row's index.
  const char* name;
  std::function<void(eng::testing::World&)> change;
  int frames;  // 0: read before the next canvas update
  std::function<float(eng::testing::World&)> read;
  float expected;
};

// The helpers below dereference the result unchecked, so a row has to use the path that holds when
// it reads: after a move into the box, the child is "Box/Kid" and no longer "Panel/Kid".
RectTransform* Rt(eng::testing::World& w, const std::string& path) { return w.Find<RectTransform>(path); }
// Local positions count from the parent's pivot, so a child anchored to a corner gets a new value
// when its parent grows, even if the parent's own position stays put.
float LocalX(eng::testing::World& w, const std::string& path) { return Rt(w, path)->transform()->localPosition().x; }
float LocalY(eng::testing::World& w, const std::string& path) { return Rt(w, path)->transform()->localPosition().y; }
// Averaging two opposite corners gives the centre without depending on the rectangle's pivot.
float WorldCentreX(eng::testing::World& w, const std::string& path) {
  Vec3 c[4];
  Rt(w, path)->GetWorldCorners(c);
  return (c[0].x + c[2].x) * 0.5f;
}

// Column children: a child `inset` from the column's top with height 80 sits
// at local y 300 - inset - 40.
constexpr float ColumnY(float inset) { return 300 - inset - 40; }

// Expected values follow from the scene's sizes. A panel of 400 x 100 has its right edge 200 from
// the middle, so a corner child offset by -5 sits at x 195, or 540 + 195 in the world. With the
// pivot at the bottom-left the corner of the 200 x 200 panel is at y 200, giving 195 again. The
// box is 100 high, so there y is 50 - 5 = 45. In the column, 80 of height plus 20 of spacing puts
// A, B and a third child at insets 0, 100 and 200.
const TrackedChange kTrackedChanges[] = {
    {"parent resized: the stretched child's width", [](W& w) { Rt(w, "Panel")->set_sizeDelta(Vec2(400, 100)); }, 1,
     [](W& w) { return Rt(w, "Panel/Stretch")->rect().width; }, 400},
    {"parent resized: the stretched child's rect before the update",
     [](W& w) { Rt(w, "Panel")->set_sizeDelta(Vec2(400, 100)); }, 0,
     [](W& w) { return Rt(w, "Panel/Stretch")->rect().height; }, 100},
    {"parent resized: the corner child's place", [](W& w) { Rt(w, "Panel")->set_sizeDelta(Vec2(400, 100)); }, 1,
     [](W& w) { return LocalX(w, "Panel/Kid"); }, 195},
    {"parent resized: the corner child's world corners before the update",
     [](W& w) { Rt(w, "Panel")->set_sizeDelta(Vec2(400, 100)); }, 0, [](W& w) { return WorldCentreX(w, "Panel/Kid"); },
     540 + 195},
    {"parent stretched over the canvas: the stretched child's height",
     [](W& w) {
       Rt(w, "Panel")->set_anchorMin(Vec2(0, 0));
       Rt(w, "Panel")->set_anchorMax(Vec2(1, 1));
       // With the anchors on the canvas's corners, a zero sizeDelta means exactly the canvas's
       // size, so the height handed down to the stretched child is 1920.
       Rt(w, "Panel")->set_sizeDelta(Vec2(0, 0));
     },
     1, [](W& w) { return Rt(w, "Panel/Stretch")->rect().height; }, 1920},
    {"parent's pivot moved to its bottom-left: the corner child's place",
     [](W& w) { Rt(w, "Panel")->set_pivot(Vec2(0, 0)); }, 1, [](W& w) { return LocalY(w, "Panel/Kid"); }, 195},
    {"grandparent resized: the stretched grandchild's width",
     [](W& w) {
       Rt(w, "Panel")->set_anchorMin(Vec2(0, 0.5f));
       Rt(w, "Panel")->set_anchorMax(Vec2(1, 0.5f));
       // Stretched in x only: the panel's width now comes from the canvas, while its height stays
       // 200. This makes the grandchild's width depend on the canvas through two levels.
       Rt(w, "Panel")->set_sizeDelta(Vec2(0, 200));
       // Hence this row reads with 0 frames: the width of 500 has to reach the grandchild through
       // the panel before an update restores 1080.
       Rt(w, "Canvas")->set_sizeDelta(Vec2(500, 1920));  // the next update fits it to the screen again
     },
     0, [](W& w) { return Rt(w, "Panel/Stretch")->rect().width; }, 500},
    {"re-parented into the box: the corner child's place",
     [](W& w) { Rt(w, "Panel/Kid")->transform()->SetParent(Rt(w, "Box")->transform(), false); }, 1,
     [](W& w) { return LocalY(w, "Box/Kid"); }, 45},
    {"re-parented out of the panel: the stretched child's rect",
     [](W& w) { Rt(w, "Panel/Stretch")->transform()->SetParent(Rt(w, "Box")->transform(), false); }, 1,
     [](W& w) { return Rt(w, "Box/Stretch")->rect().width; }, 400},
    {"activated after its parent was resized",
     [](W& w) {
       Rt(w, "Panel")->set_sizeDelta(Vec2(400, 100));
       // The update runs while the child is still inactive. Its place must then be right as soon
       // as it is activated, with no further frame: 200 - 5 = 195, where the old panel width would
       // give 95.
       w.Frames(1);
       w.FindObject("Panel/Hidden")->SetActive(true);
     },
     0, [](W& w) { return LocalX(w, "Panel/Hidden"); }, 195},
    {"re-parented: an object without a rectangle brings one in under the panel",
     [](W& w) {
       w.FindObject("Loose")->transform()->SetParent(Rt(w, "Panel")->transform(), false);
       // Writing the position by hand gives the rectangle something to settle. The row then checks
       // that the update reaches it through a parent that has no rectangle and leaves changed()
       // false.
       Rt(w, "Panel/Loose/Tag")->transform()->set_localPosition(Vec3(7, 8, 0));
     },
     1, [](W& w) { return Rt(w, "Panel/Loose/Tag")->changed() ? 1.f : 0.f; }, 0},
    {"layout: a child added", [](W& w) { Rt(w, "Spare")->transform()->SetParent(Rt(w, "Column")->transform(), false); },
     1, [](W& w) { return LocalY(w, "Column/Spare"); }, ColumnY(200)},
    {"layout: a child activated", [](W& w) { w.FindObject("Column/C")->SetActive(true); }, 1,
     [](W& w) { return LocalY(w, "Column/C"); }, ColumnY(200)},
    {"layout: a child deactivated", [](W& w) { w.FindObject("Column/A")->SetActive(false); }, 1,
     [](W& w) { return LocalY(w, "Column/B"); }, ColumnY(0)},
    {"layout: a child destroyed", [](W& w) { Object::Destroy(w.FindObject("Column/A")); }, 1,
     [](W& w) { return LocalY(w, "Column/B"); }, ColumnY(0)},
    {"layout: a child moved out", [](W& w) { Rt(w, "Column/A")->transform()->SetParent(nullptr, false); }, 1,
     [](W& w) { return LocalY(w, "Column/B"); }, ColumnY(0)},
    {"layout: a child moved first", [](W& w) { Rt(w, "Column/B")->transform()->SetAsFirstSibling(); }, 1,
     [](W& w) { return LocalY(w, "Column/B"); }, ColumnY(0)},
    {"layout: a child resized", [](W& w) { Rt(w, "Column/A")->set_sizeDelta(Vec2(60, 180)); }, 1,
     [](W& w) { return LocalY(w, "Column/B"); }, ColumnY(200)},
    {"layout: the group resized", [](W& w) { Rt(w, "Column")->set_sizeDelta(Vec2(100, 800)); }, 1,
     [](W& w) { return LocalY(w, "Column/A"); }, 400 - 40},
    {"layout: the spacing changed", [](W& w) { w.Find<VerticalLayoutGroup>("Column")->spacing = 120; }, 1,
     [](W& w) { return LocalY(w, "Column/B"); }, ColumnY(200)},
};

// GoogleTest builds a new fixture for each row, so the edits of one row cannot leak into the next.
class ChangeTrackingTest : public ::testing::TestWithParam<TrackedChange> {
 protected:
  eng::testing::World world;
};

TEST_P(ChangeTrackingTest, ThePlaceFollowsTheChange) {
  const TrackedChange& row = GetParam();
  world.Load(kTrackedScene);
  ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  // Lets the work caused by loading finish first. Otherwise a row could pass merely because the
  // whole scene was still due to be placed, not because its own change was noticed.
  world.Frames(2);
  row.change(world);
  // Rows with 0 frames read straight after the change, which checks that the getters account for
  // it without waiting for an update.
  if (row.frames > 0) world.Frames(row.frames);
  EXPECT_FLOAT_EQ(row.read(world), row.expected) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, ChangeTrackingTest, ::testing::ValuesIn(kTrackedChanges),
                         [](const ::testing::TestParamInfo<TrackedChange>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and the row names contain spaces and punctuation. Inserting a
                           // row renumbers the tests after it.
                           return "Row" + std::to_string(info.index);
                         });

TEST(ChangeTrackingRectTest, AnUnchangedCanvasPlacesNothing) {
  // A local position written by hand stays while nothing the rectangle
  // depends on changed, and moves with the anchors once they do.
  eng::testing::World world;
  world.Load(kTrackedScene);
  world.Frames(2);
  RectTransform* kid = world.Find<RectTransform>("Panel/Kid");
  // Both flags must be down before the hand-written position, or the next frame could overwrite it
  // for a reason that has nothing to do with this test.
  EXPECT_FALSE(kid->changed());
  EXPECT_FALSE(world.Find<RectTransform>("Canvas")->changedBelow());
  // Relative to the panel's corner at (100, 100), this amounts to an anchored offset of (-50,
  // -40).
  kid->transform()->set_localPosition(Vec3(50, 60, 0));
  world.Frames(1);
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(50, 60, 0));
  world.Find<RectTransform>("Panel")->set_sizeDelta(Vec2(400, 100));
  world.Frames(1);
  // The anchor (the panel's top-right corner) moved by (100, -50).
  EXPECT_EQ(kid->transform()->localPosition(), Vec3(150, 10, 0));
  // The offset from the anchor outlives the resize: (150, 10) minus the new corner (200, 50) is
  // again (-50, -40).
  EXPECT_EQ(kid->anchoredPosition(), Vec2(-50, -40));
}

}  // namespace
