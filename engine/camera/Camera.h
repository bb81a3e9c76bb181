#pragma once
// A camera: where the scene is seen from, with a perspective (vertical field
// of view) or orthographic lens over the whole screen. Screen points are in
// pixels from the bottom-left corner.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/space/Ray.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/RenderTexture.h"

namespace eng {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  // With a target texture the camera draws into that picture (its size is
  // the camera's pixel size) instead of the screen, cleared to
  // backgroundColor. It draws the objects whose layer bit is in cullingMask.
  Ref<RenderTexture> targetTexture;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1);
  int cullingMask = -1;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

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
