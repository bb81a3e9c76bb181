#pragma once
// An oriented box: `center` and `size` in the object's local space, scaled by
// the lossy scale.

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  Vec3 center = Vec3::zero;
  Vec3 size = Vec3::one;

  WorldShape worldShape() const override;
  ShapeKey shapeKey() const override;
};

}  // namespace eng
