#pragma once
// Conversions between screen pixels and UI rectangles. `cam` none stands for
// an overlay canvas, whose world space is the screen in pixels.

#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class Component;
class RectTransform;

struct RectTransformUtility {
  // (x, y) of cam's screen point of `world`, or (x, y) of `world` without a camera.
  static Vec2 WorldToScreenPoint(const Component* cam, Vec3 world);
  // Where the ray from `cam` through `screen` meets the rectangle's plane;
  // false when the plane is parallel to the ray or behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vec2 screen, const Component* cam,
                                                 Vec3& world);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen, const Component* cam,
                                                 Vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen, const Component* cam);
  // The screen point of the rectangle's centre, through its canvas's camera.
  static bool ScreenCenterOf(const RectTransform* rt, Vec2& screen);
};

}  // namespace eng
