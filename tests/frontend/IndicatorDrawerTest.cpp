/*
 * Checks the edge arrows and target boxes in two stages: first the placement arithmetic alone,
 * then the pixels of a drawn scene. The placement cases feed screen points with a depth to a
 * static function and compare the result in window pixels. The drawing test keeps one world and
 * one render target, changes the scene between draws, and reads back colours and the count of
 * indicators drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OffscreenTarget.h"
#include "engine/testing/World.h"
#include "engine/ui/OffScreenIndicatorTarget.h"
#include "frontend/draw/IndicatorDrawer.h"

using frontend::IndicatorDrawer;
using frontend::testing::Near;
using frontend::testing::OffscreenTarget;

namespace {

TEST(IndicatorPlacement, OnScreenTargetsGetABoxOthersAnArrowAtTheEdge) {
  frontend::ScreenMap map;  // 1080 x 1920 screen on 540 x 960
  struct Case {
    const char* what;
    eng::Vec3 screen;
    bool onScreen;
    float x, y, dx, dy;
  };
  // Inputs are screen pixels with y up, expectations are window pixels with y down at half the
  // scale, so (540, 960) becomes (270, 480) and a target above gets direction y -1.
  const Case cases[] = {
      {"centre", {540, 960, 10}, true, 270, 480, 0, 0},
      {"far right", {5000, 960, 10}, false, 540 - 30, 480, 1, 0},
      {"far left", {-5000, 960, 10}, false, 30, 480, -1, 0},
      {"above", {540, 9000, 10}, false, 270, 30, 0, -1},
      {"behind, seen right", {700, 960, -10}, false, 30, 480, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = IndicatorDrawer::Place(c.screen, map, 30);
    EXPECT_EQ(p.onScreen, c.onScreen);
    EXPECT_NEAR(p.at.x, c.x, 0.5f);
    EXPECT_NEAR(p.at.y, c.y, 0.5f);
    if (!c.onScreen) {
      EXPECT_NEAR(p.direction.x, c.dx, 1e-3f);
      EXPECT_NEAR(p.direction.y, c.dy, 1e-3f);
    }
  }
  // A corner direction stays inside the margin on both axes.
  const auto corner = IndicatorDrawer::Place({9000, 16000, 10}, map, 30);
  EXPECT_GE(corner.at.x, 30 - 0.5f);
  EXPECT_LE(corner.at.x, 510 + 0.5f);
  EXPECT_GE(corner.at.y, 30 - 0.5f);
}

TEST(IndicatorDrawing, ArrowAtTheEdgeAndBoxOverTheTarget) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "cam", "tag": "MainCamera", "transform": {"p": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"id": "rocket", "transform": {"p": [100, 0, 0]},
     "components": [{"type": "OffScreenIndicatorTarget", "fields": {"arrowColor": [1, 0, 0, 1], "boxColor": [0, 1, 0, 1]}}]}]})");
  world.Frames(1);
  OffscreenTarget target;
  target.Draw();
  EXPECT_EQ(target.drawer().indicators().drawn(), 1);
  // The look's margin is in screen pixels, and the picture has half as many per axis.
  const float margin = target.drawer().look().indicatorEdgeMargin / 2;
  EXPECT_TRUE(Near(target.At(static_cast<int>(540 - margin), 480), SDL_Color{255, 0, 0, 255}));

  // The origin lies straight ahead of the camera, so the box is centred on (270, 480).
  world.FindObject("rocket")->transform()->set_position(eng::Vec3::zero);
  target.Draw();
  // One halving gives half the side, the other converts to picture pixels: a box of 80 would give
  // 20. The probe one pixel further in then hits the left outline.
  const int half = static_cast<int>(target.drawer().look().indicatorBoxPixels / 4);  // half the box, on 540 x 960
  EXPECT_TRUE(Near(target.At(270 - half + 1, 480), SDL_Color{0, 255, 0, 255}));
  EXPECT_FALSE(Near(target.At(270, 480), SDL_Color{0, 255, 0, 255})) << "an outline, not a filled box";

  world.FindObject("rocket")->GetComponent<eng::OffScreenIndicatorTarget>()->set_enabled(false);
  target.Draw();
  EXPECT_EQ(target.drawer().indicators().drawn(), 0);
}

}  // namespace
