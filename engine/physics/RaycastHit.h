#pragma once
// What a ray cast reports: the collider hit, the point and outward surface
// normal there, and the distance along the ray. The collider pointer lives no
// longer than the call that reads it.

#include "engine/math/vector/Vec3.h"

namespace eng {

class Collider;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point, normal;
  float distance = 0;
  Transform* transform() const;
};

}  // namespace eng
