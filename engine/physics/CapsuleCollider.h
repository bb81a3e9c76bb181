#pragma once
// A capsule along local axis `direction` (0 x, 1 y, 2 z): `height` is the
// full length end to end, never less than twice the radius. The radius scales
// by the larger of the two cross-axis scales, the height by the axis scale.

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
 public:
  Vec3 center = Vec3::zero;
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  WorldShape worldShape() const override;
  ShapeKey shapeKey() const override;
};

}  // namespace eng
