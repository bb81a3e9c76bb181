#pragma once
// Geometry helpers of the background movers, kept as a shared data asset.

#include "engine/core/Asset.h"
#include "engine/math/vector/Vec3.h"

class EnvironmentBehaviorToolsSO : public eng::Asset {
 public:
  // The point of the segment A..B nearest to `point` (A for a degenerate segment).
  static eng::Vec3 GetClosest(eng::Vec3 point, eng::Vec3 pointA, eng::Vec3 pointB);
};
