#pragma once
// A sphere: `center` in local space, `radius` times the largest absolute
// component of the lossy scale.

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  Vec3 center = Vec3::zero;
  float radius = 0.5f;

  WorldShape worldShape() const override;
  ShapeKey shapeKey() const override;
};

}  // namespace eng
