/*
 * Converts between world points, screen pixels and rays for a camera given as plain values, and
 * fetches those values through two function pointers kept in one shared static. SetBridge fills
 * the pointers; until then View answers false and Main answers null. The projection and the ray
 * use the same half-angle tangent and aspect, so with positive sizes one undoes the other.
 */
#include "engine/ui/UiCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
struct Bridge {
  UiCamera::ViewFn view = nullptr;
  UiCamera::MainFn main = nullptr;
};
// A function-local static is built on first use, so SetBridge may run during static initialisation
// in whatever order the files start.
Bridge& TheBridge() {
  static Bridge b;
  return b;
}
}  // namespace

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const { return Projection(*this)(world); }

// A screen without height gets aspect 1 and a non-positive orthographic size becomes 1, which
// keeps the later divisions finite. 1080 by 1920 gives aspect 0.5625.
CameraView::Projection::Projection(const CameraView& view)
    : inverseRotation(Quat::Inverse(view.rotation)),
      position(view.position),
      screenSize(view.screenSize),
      aspect(view.screenSize.y > 0 ? view.screenSize.x / view.screenSize.y : 1.f),
      tanHalf(view.orthographic ? 0.f : Mathf::Tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad)),
      orthoHeight(view.orthographicSize > 0 ? view.orthographicSize : 1.f),
      orthographic(view.orthographic) {
  // Standard quaternion-to-matrix terms; they describe a pure rotation for a unit quaternion.
  const Quat& q = inverseRotation;
  const float x2 = q.x * 2.f, y2 = q.y * 2.f, z2 = q.z * 2.f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  const float rows[3][3] = {
      {1.f - (yy + zz), xy - wz, xz + wy}, {xy + wz, 1.f - (xx + zz), yz - wx}, {xz - wy, yz + wx, 1.f - (xx + yy)}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) turn[r][c] = rows[r][c];
}

Vec3 CameraView::Projection::operator()(Vec3 world) const {
  const Vec3 v = world - position;
  const Vec3 local(turn[0][0] * v.x + turn[0][1] * v.y + turn[0][2] * v.z,
                   turn[1][0] * v.x + turn[1][1] * v.y + turn[1][2] * v.z,
                   turn[2][0] * v.x + turn[2][1] * v.y + turn[2][2] * v.z);
  float nx, ny;
  if (orthographic) {
    nx = local.x / (orthoHeight * aspect);
    ny = local.y / orthoHeight;
  } else {
    // A point in the camera's own plane would divide by zero, so z is held 1e-6 away with its sign
    // kept. Behind the camera the negative z mirrors x and y: check the returned z before using
    // the pixels.
    float z = local.z;
    if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
    nx = local.x / (z * tanHalf * aspect);
    ny = local.y / (z * tanHalf);
  }
  return {(nx + 1.f) * 0.5f * screenSize.x, (ny + 1.f) * 0.5f * screenSize.y, local.z};
}

Ray CameraView::ScreenPointToRay(Vec2 screen) const {
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.f;
  float nx = screenSize.x > 0 ? screen.x / screenSize.x * 2.f - 1.f : 0.f;
  float ny = screenSize.y > 0 ? screen.y / screenSize.y * 2.f - 1.f : 0.f;
  if (orthographic) {
    // Orthographic rays are parallel: the pixel moves the origin, not the direction.
    Vec3 offset(nx * orthographicSize * aspect, ny * orthographicSize, 0);
    return Ray(position + rotation * offset, rotation * Vec3::forward);
  }
  float t = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  Vec3 dir = Vec3(nx * t * aspect, ny * t, 1.f).normalized();
  return Ray(position, rotation * dir);
}

float CameraView::UnitsPerPixelAt(float distance) const {
  if (screenSize.y <= 0) return 1.f;
  if (orthographic) return 2.f * orthographicSize / screenSize.y;
  // At distance 10 with 60 degrees and 1920 pixels: 20 * 0.577 / 1920, about 0.006 units.
  return 2.f * distance * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad) / screenSize.y;
}

void UiCamera::SetBridge(ViewFn view, MainFn main) {
  TheBridge().view = view;
  TheBridge().main = main;
}

bool UiCamera::View(const Component* camera, CameraView& out) {
  if (!camera) return false;
  // Set before the bridge runs, so the bridge can read or replace it; it stays written even when
  // the answer is false.
  out.screenSize = UiSystem::Get().screenSize;
  return TheBridge().view && TheBridge().view(camera, out);
}

Component* UiCamera::Main() { return TheBridge().main ? TheBridge().main() : nullptr; }

}  // namespace eng
