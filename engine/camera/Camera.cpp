/*
 * Converts between world points and screen pixels through the camera's transform and lens, and
 * keeps the camera in the rig's list while it is enabled. Both directions pass through camera
 * space and normalized coordinates from -1 to 1, so their lens formulas must change together.
 * Pixel size and aspect come from the target texture when one is set, else from the screen. Rays
 * are built from the same unprojection.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::Camera, eng::Behaviour, "Camera")
ENG_FIELDS(eng::Camera, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, targetTexture,
           backgroundColor, cullingMask)

namespace eng {

namespace {
// Keeps a projection finite for a point in the camera's own plane.
float SafeDepth(float z) {
  constexpr float kMin = 1e-6f;
  if (std::fabs(z) >= kMin) return z;
  // signbit also tells -0 from 0, so a point keeps its side of the plane while the division never
  // sees zero.
  return std::signbit(z) ? -kMin : kMin;
}
}  // namespace

Camera* Camera::main() {
  // Disabling takes a camera out of this list and enabling appends it, so among several tagged
  // cameras the one enabled earliest wins.
  for (const auto& c : CameraRig::Get().cameras())
    if (c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c.get();
  return nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : Screen::height(); }
float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform* t = transform();
  const Vec3 d = Quat::Inverse(t->rotation()) * (world - t->position());
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  float nx, ny;
  if (orthographic) {
    // With size 5 and aspect 2, a point 5 units to the right gives nx 0.5, which lands at three
    // quarters of the width.
    nx = d.x / (orthographicSize * aspect());
    ny = d.y / orthographicSize;
  } else {
    const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float z = SafeDepth(d.z);
    nx = d.x / (z * tanHalf * aspect());
    ny = d.y / (z * tanHalf);
  }
  // The depth returned is the real d.z, not the clamped one, so callers can still test its sign.
  return {(nx * 0.5f + 0.5f) * w, (ny * 0.5f + 0.5f) * h, d.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  const Transform* t = transform();
  const float nx = s.x / static_cast<float>(pixelWidth()) * 2 - 1;
  const float ny = s.y / static_cast<float>(pixelHeight()) * 2 - 1;
  Vec3 d;
  if (orthographic) {
    d = {nx * orthographicSize * aspect(), ny * orthographicSize, s.z};
  } else {
    const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    d = {nx * s.z * tanHalf * aspect(), ny * s.z * tanHalf, s.z};
  }
  return t->position() + t->rotation() * d;
}

Ray Camera::ScreenPointToRay(Vec2 px) const {
  const Vec3 origin = ScreenToWorldPoint(Vec3(px.x, px.y, nearClipPlane));
  if (orthographic) return Ray(origin, transform()->forward());
  // The second point is one unit deeper on the same pixel, so the difference follows the line of
  // sight. Orthographic rays need no second point, being parallel to forward.
  const Vec3 far = ScreenToWorldPoint(Vec3(px.x, px.y, nearClipPlane + 1));
  return Ray(origin, far - origin);
}

void Camera::OnEnable() { CameraRig::Get().AddCamera(this); }
void Camera::OnDisable() { CameraRig::Get().RemoveCamera(this); }

}  // namespace eng
