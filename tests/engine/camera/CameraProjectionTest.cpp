/*
 * Checks the mapping between world and screen points for perspective and orthographic cameras, and
 * which camera counts as the main one. Known points are projected first. A round trip then takes a
 * point to the screen and back through a moved and turned camera, and compares it with the pick
 * ray as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/testing/CameraTesting.h"
#include "engine/testing/World.h"
#include "tests/support/VecNear.h"

using namespace eng;

namespace {
// The tag makes the camera a candidate for Camera::main(). Callers create a World first.
Camera* MakeCamera(bool orthographic) {
  auto* go = new GameObject("Main Camera");
  go->set_tag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = orthographic;
  return cam;
}
}  // namespace

struct ProjectionCase {
  const char* name;
  bool orthographic;
  Vec3 world;
  Vec3 screen;  // on a 1080 x 1920 screen, camera at the origin looking along +z
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, WorldToScreenPoint) {
  eng::testing::World world;
  const ProjectionCase& c = GetParam();
  Camera* cam = MakeCamera(c.orthographic);
  EXPECT_THAT(cam->WorldToScreenPoint(c.world), test_support::VecNear(c.screen, 0.01f));
}

// Half of a 60 degree vertical field of view. At distance 10 the view reaches 10 x tan 30 upwards,
// and sideways that times 1080 / 1920. The orthographic rows use a half height of 5, so their half
// width is 2.8125 at any depth.
const float kTan30 = std::tan(30 * 3.14159265f / 180);
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    ::testing::Values(ProjectionCase{"CentreAtDistance10", false, {0, 0, 10}, {540, 960, 10}},
                      ProjectionCase{"TopEdgeOfTheView", false, {0, 10 * kTan30, 10}, {540, 1920, 10}},
                      ProjectionCase{"RightEdgeOfTheView", false, {10 * kTan30 * 1080 / 1920, 0, 10}, {1080, 960, 10}},
                      ProjectionCase{"BehindHasNegativeDepth", false, {0, 0, -5}, {540, 960, -5}},
                      ProjectionCase{"OrthographicTopEdge", true, {0, 5, 3}, {540, 1920, 3}},
                      ProjectionCase{"OrthographicLeftEdge", true, {-5.f * 1080 / 1920, 0, 7}, {0, 960, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenToWorldUndoesWorldToScreenForAMovedAndTurnedCamera) {
  eng::testing::World world;
  for (bool ortho : {false, true}) {
    Camera* cam = MakeCamera(ortho);
    cam->transform()->set_position({3, 12, -20});
    cam->transform()->set_rotation(Quat::Euler(25, -40, 0));
    const Vec3 p(7, -2, 4);
    const Vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_GT(s.z, 0);
    EXPECT_THAT(cam->ScreenToWorldPoint(s), test_support::VecNear(p, 1e-3f));
    const Ray ray = cam->ScreenPointToRay(Vec2(s.x, s.y));
    const Vec3 toP = p - ray.origin;
    // The cross product vanishes when the point lies along the ray's direction from its origin.
    EXPECT_NEAR(Vec3::Cross(ray.direction, toP).magnitude(), 0, 1e-3f) << "the ray passes through the point";
    // Removed at once, so that the next pass does not run beside a leftover camera.
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  eng::testing::World world;
  // Created first but untagged, so being the oldest camera must not make it the main one.
  auto* other = (new GameObject("Other"))->AddComponent<Camera>();
  Camera* first = MakeCamera(false);
  Camera* second = MakeCamera(false);
  EXPECT_EQ(Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  // An enabled camera on an inactive object does not count either, which leaves no candidate.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NE(other, nullptr);
}
