#pragma once
// What the UI needs of a camera: its pose and lens, to turn world points into
// screen pixels and screen pixels into rays. The UI's own code does not
// depend on the camera module: engine/ui/UiBridges.cpp installs a bridge
// (SetBridge) that reads the camera module's Camera components.

#include "engine/math/space/Quat.h"
#include "engine/math/space/Ray.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class Component;

struct CameraView {
  Vec3 position;
  Quat rotation = Quat::identity;
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;
  Vec2 screenSize{1080, 1920};

  // (x, y) in pixels from the bottom-left, z the distance along the forward
  // axis (negative behind the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // WorldToScreenPoint with the view's constants worked out once, for many
  // points of one view; the same results, bit for bit.
  struct Projection {
    explicit Projection(const CameraView& view);
    Vec3 operator()(Vec3 world) const;

    Quat inverseRotation;
    // inverseRotation as a matrix (rows), its entries worked out as
    // Quat * Vec3 works them out for every point.
    float turn[3][3];
    Vec3 position;
    Vec2 screenSize;
    float aspect, tanHalf, orthoHeight;
    bool orthographic;
  };
  Ray ScreenPointToRay(Vec2 screen) const;
  // World units per screen pixel on the plane `distance` in front.
  float UnitsPerPixelAt(float distance) const;
};

class UiCamera {
 public:
  using ViewFn = bool (*)(const Component* camera, CameraView& out);
  using MainFn = Component* (*)();
  // Installed once by the camera module at static initialisation.
  static void SetBridge(ViewFn view, MainFn main);
  // False when `camera` is none (or the bridge refuses it).
  static bool View(const Component* camera, CameraView& out);
  static Component* Main();
};

}  // namespace eng
