/*
 * Finds the nearest point on a segment by projecting onto its line and clamping to the ends.
 */
#include "foundation/environment/EnvironmentBehaviorToolsSO.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Reflection.h"

ENG_ASSET(EnvironmentBehaviorToolsSO, eng::Asset)

eng::Vec3 EnvironmentBehaviorToolsSO::GetClosest(eng::Vec3 point, eng::Vec3 pointA, eng::Vec3 pointB) {
  const eng::Vec3 ab = pointB - pointA;
  const float lengthSq = eng::Vec3::Dot(ab, ab);
  // A very short segment can have a square that underflows to zero, which would break the division
  // below.
  if (ab.magnitude() < std::numeric_limits<float>::denorm_min() || lengthSq <= 0) return pointA;
  // For A = (0,0,0), B = (10,0,0) and point (4,3,0), t is 40 / 100 = 0.4, giving (4,0,0).
  const float t = std::clamp(eng::Vec3::Dot(point - pointA, ab) / lengthSq, 0.f, 1.f);
  return pointA + ab * t;
}
