/*
 * Converts between screen pixels and the planes of UI rectangles, through a camera view or, when
 * none is available, by treating world x and y as pixels. The hit test builds on the local
 * conversion, which builds on the plane intersection, so a failure there travels up as false.
 * Output parameters are written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"

namespace eng {

Vec2 RectTransformUtility::WorldToScreenPoint(const Component* cam, Vec3 world) {
  CameraView view;
  if (!UiCamera::View(cam, view)) return {world.x, world.y};
  Vec3 p = view.WorldToScreenPoint(world);
  return {p.x, p.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vec2 screen,
                                                              const Component* cam, Vec3& world) {
  if (!rt) return false;
  const Transform* t = rt->transform();
  Vec3 origin = t->position();
  Vec3 normal = t->rotation() * Vec3::forward;
  CameraView view;
  if (!UiCamera::View(cam, view)) {
    // Overlay: the screen point itself, moved along z onto the plane.
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves the plane equation for z: normal (0, 0.6, 0.8), origin 0 and screen y 40 give z =
    // -30.
    float z = origin.z - (normal.x * (screen.x - origin.x) + normal.y * (screen.y - origin.y)) / normal.z;
    world = Vec3(screen.x, screen.y, z);
    return true;
  }
  Ray ray = view.ScreenPointToRay(screen);
  float denom = Vec3::Dot(normal, ray.direction);
  if (std::fabs(denom) < 1e-6f) return false;
  float dist = Vec3::Dot(normal, origin - ray.origin) / denom;
  if (dist < 0) return false;
  world = ray.origin + ray.direction * dist;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen,
                                                              const Component* cam, Vec2& local) {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, world)) return false;
  // A null rt has already returned false above.
  Vec3 p = rt->transform()->InverseTransformPoint(world);
  local = Vec2(p.x, p.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen, const Component* cam) {
  Vec2 local;
  // The local point and rect() are both relative to the pivot, so they compare directly.
  return ScreenPointToLocalPointInRectangle(rt, screen, cam, local) && rt->rect().Contains(local);
}

bool RectTransformUtility::ScreenCenterOf(const RectTransform* rt, Vec2& screen) {
  if (!rt) return false;
  Vec3 c[4];
  rt->GetWorldCorners(c);
  // Opposite corners average to the centre whatever the rotation or pivot.
  Vec3 center = (c[0] + c[2]) * 0.5f;
  Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>(true);
  const Component* cam = canvas ? canvas->eventCamera() : nullptr;
  CameraView view;
  if (cam && UiCamera::View(cam, view)) {
    Vec3 p = view.WorldToScreenPoint(center);
    // Unlike WorldToScreenPoint, this refuses a point without positive depth.
    if (p.z <= 0) return false;
    screen = Vec2(p.x, p.y);
    return true;
  }
  screen = Vec2(center.x, center.y);
  return true;
}

}  // namespace eng
