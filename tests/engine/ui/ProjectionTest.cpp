// The projection turns points with its rotation kept as a matrix: the same
// numbers, bit for bit, as turning each point by the quaternion.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/scalar/Mathf.h"
#include "engine/ui/UiCamera.h"

using namespace eng;

namespace {

struct ProjectedPose {
  const char* name;
  Vec3 euler, position;
  bool orthographic;
};

// The screen point as the quaternion turns it.
Vec3 ByQuaternion(const CameraView& view, Vec3 world) {
  // The offset from the camera is taken first and then turned back by the inverse rotation, so z
  // is the depth along the view.
  const Vec3 local = Quat::Inverse(view.rotation) * (world - view.position);
  const float aspect = view.screenSize.x / view.screenSize.y;
  float nx, ny;
  if (view.orthographic) {
    nx = local.x / (view.orthographicSize * aspect);
    ny = local.y / view.orthographicSize;
  } else {
    const float tanHalf = Mathf::Tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float z = local.z;
    // A depth within 1e-6 of zero is replaced by 1e-6 with its sign, which keeps the division
    // finite and the point on its side. The returned z is the unchanged depth.
    if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
    // The aspect divides x only, so the field of view is the vertical one. Regrouping these
    // factors could change the last bit of the result.
    nx = local.x / (z * tanHalf * aspect);
    ny = local.y / (z * tanHalf);
  }
  // Maps -1 to 1 onto the screen: on a width of 540, nx 0 gives 270 and nx 1 gives 540.
  return {(nx + 1.f) * 0.5f * view.screenSize.x, (ny + 1.f) * 0.5f * view.screenSize.y, local.z};
}

TEST(CameraViewProjection, TurnsPointsAsTheQuaternionDoesBitForBit) {
  const ProjectedPose poses[] = {
      {"level", {0, 0, 0}, {0, 0, 0}, false},
      {"chase camera looking down", {23.5f, -7.25f, 0}, {0.3f, 14.f, -21.f}, false},
      {"rolled", {-61.f, 137.f, 33.3f}, {-5.f, 2.f, 100.f}, false},
      {"orthographic, turned round", {90.f, 180.f, 0}, {1.f, 50.f, 0}, true},
  };
  const Vec3 points[] = {{0, 0, 10}, {3.7f, -2.2f, 55.5f}, {-1000.f, 400.f, 0.001f}, {0.1f, 0.2f, -30.f}};
  // In the level pose the third point is 0.001 deep, still above the 1e-6 limit, and the last lies
  // behind the camera.
  for (const ProjectedPose& pose : poses) {
    CameraView view;
    view.rotation = Quat::Euler(pose.euler);
    view.position = pose.position;
    view.orthographic = pose.orthographic;
    view.screenSize = Vec2(540, 960);
    // Built once the view's fields are set, then used for all four points of the pose.
    const CameraView::Projection project(view);
    for (const Vec3& p : points) {
      const Vec3 got = project(p), want = ByQuaternion(view, p);
      EXPECT_TRUE(got.Equals(want)) << pose.name << " at (" << p.x << ", " << p.y << ", " << p.z << "): (" << got.x
                                    << ", " << got.y << ", " << got.z << ") against (" << want.x << ", " << want.y
                                    << ", " << want.z << ")";
    }
  }
}

}  // namespace
