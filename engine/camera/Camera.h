#pragma once
// A camera: where the scene is seen from, with a perspective (vertical field
// of view) or orthographic lens over the whole screen. Screen points are in
// pixels from the bottom-left corner.

#include "engine/core/Behaviour.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units

  // The first enabled camera on an active object tagged "MainCamera".
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // (px, py, depth along the camera's forward axis); the depth is negative
  // for a point behind the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The point at pixel (x, y) and the given depth in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screenWithDepth) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(Vec2 px) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
