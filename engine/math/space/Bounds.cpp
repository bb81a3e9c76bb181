/*
 * Answers containment, overlap, ray and distance queries on corners derived from centre and
 * extents, and grows a box by rebuilding it from merged corners. Extents must not be negative, or
 * min() exceeds max() and the comparisons and clamps lose their meaning.
 */
#include "engine/math/space/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

bool Bounds::Contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* dist) const {
  Vec3 lo = min(), hi = max();
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    if (d == 0) {
      // Parallel to this slab: the origin must lie within it.
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    // Distances to the two planes of this axis; a negative direction reaches the high plane first,
    // hence the swap. The ray hits only while the intervals of the axes still overlap.
    float t1 = (lo[i] - o) / d;
    float t2 = (hi[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0) return false;  // the box is behind the ray
  if (dist) *dist = tmin;
  return true;
}

Vec3 Bounds::ClosestPoint(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

// Zero inside the box, where ClosestPoint returns p itself.
float Bounds::SqrDistance(Vec3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

void Bounds::Encapsulate(Vec3 p) { *this = FromMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { *this = FromMinMax(Vec3::Min(min(), o.min()), Vec3::Max(max(), o.max())); }

void Bounds::Expand(float amount) {
  // Half goes to each side: amount 2 adds 1 to each extent.
  float h = amount * 0.5f;
  extents = extents + Vec3(h, h, h);
}

}  // namespace eng
