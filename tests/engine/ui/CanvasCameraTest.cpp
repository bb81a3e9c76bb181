/*
 * Checks a canvas shown through a camera on a 1080 x 1920 screen: that projecting to the screen
 * and back agree, that the canvas sits on a plane in front of the camera, and that a pointer click
 * reaches a button on it. The fixture loads one scene and keeps the camera's transform; the tests
 * read the placement as loaded, or move or turn the camera and look again.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/events/UiPointer.h"
#include "tests/engine/ui/UiProbe.h"

using namespace eng;

namespace {

class CanvasCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The camera has no rotation and looks along +z, so from z -20 a planeDistance of 10 puts the
    // canvas at z -10.
    world.Load(R"({"objects": [
      {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"p": [0, 10, -20]},
       "components": [{"type": "Camera"}]},
      {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"id": "hud", "name": "Hud", "components": [{"type": "UiTestProbe"}]},
      {"id": "c", "name": "HudCanvas", "components": [
         {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": "cam"},
                                       "planeDistance": 10}},
         {"type": "GraphicRaycaster"}],
       "children": [{"id": "b", "name": "Go", "rect": {"pos": [0, -400], "size": [300, 120]},
                     "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
                       {"target": "hud", "method": "Note", "arg": "go"}]}}]}]}]})");
    ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
    cam = world.FindObject("Main Camera")->transform();
  }
  eng::testing::World world;
  Transform* cam = nullptr;
};

TEST_F(CanvasCameraTest, WorldToScreenPointGivesDepthAlongForward) {
  CameraView view;
  ASSERT_TRUE(UiCamera::View(cam, view));
  Vec3 ahead = view.WorldToScreenPoint(Vec3(0, 10, -10));
  // The z result is the distance along the view direction, -10 - (-20) = 10; a point straight
  // ahead lands mid-screen, at 1080 / 2 and 1920 / 2.
  EXPECT_EQ(ahead, Vec3(540, 960, 10));
  // Five units behind the camera, so the depth turns negative.
  EXPECT_LT(view.WorldToScreenPoint(Vec3(0, 10, -25)).z, 0);
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(cam, Vec3(0, 10, -10)), Vec2(540, 960));
  // With no camera, x and y pass through unchanged and z is dropped.
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, Vec3(3, 4, 5)), Vec2(3, 4));
}

TEST_F(CanvasCameraTest, CameraCanvasLiesOnItsPlaneAndMapsBackToTheScreen) {
  auto* canvas = world.Find<RectTransform>("HudCanvas");
  EXPECT_EQ(canvas->transform()->position(), Vec3(0, 10, -10));
  Vec3 c[4];
  canvas->GetWorldCorners(c);
  CameraView view;
  UiCamera::View(cam, view);
  // Corners 0 and 2 are diagonal opposites, so these two checks pin the canvas to the full screen.
  EXPECT_EQ(Vec2(view.WorldToScreenPoint(c[0])), Vec2(0, 0));
  EXPECT_EQ(Vec2(view.WorldToScreenPoint(c[2])), Vec2(1080, 1920));

  Vec3 world3;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(canvas, Vec2(540, 960), cam, world3));
  EXPECT_EQ(world3, Vec3(0, 10, -10));
  // Looking away from the plane: no intersection.
  cam->set_rotation(Quat::Euler(0, 180, 0));
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(canvas, Vec2(540, 960), cam, world3));
}

TEST_F(CanvasCameraTest, ButtonOnACameraCanvasClicksThroughTheCamera) {
  Vec2 p;
  ASSERT_TRUE(UiPointer::ScreenPointOf(world.FindObject("Go"), p));
  EXPECT_NEAR(p.x, 540, 1e-3);
  // The button sits 400 below the canvas centre: 960 - 400 = 560.
  EXPECT_NEAR(p.y, 560, 1e-3);
  UiPointer::Click(world.FindObject("Go"));
  EXPECT_EQ(world.Find<uitest::UiProbe>("Hud")->calls, (std::vector<std::string>{"go"}));
}

TEST_F(CanvasCameraTest, CameraCanvasFollowsTheCameraEachFrame) {
  cam->set_position(Vec3(5, 0, 0));
  world.Frames(1);
  // The camera's new position plus planeDistance 10 along +z.
  EXPECT_EQ(world.Find<RectTransform>("HudCanvas")->transform()->position(), Vec3(5, 0, 10));
}

}  // namespace
