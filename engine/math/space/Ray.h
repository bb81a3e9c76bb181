#pragma once
// A half-line: origin and unit direction.

#include "engine/math/vector/Vec3.h"

namespace eng {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward;

  constexpr Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
