#pragma once
// A collider's shape placed in the world for one physics step or one query:
// an oriented box, a sphere or a capsule (a segment swept by a radius).

#include "engine/math/space/Bounds.h"
#include "engine/math/space/Ray.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

struct WorldShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Sphere;
  Vec3 center;
  Vec3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};  // box: unit local axes in world space
  Vec3 halfSize;                                          // box: half-extents along axes
  float radius = 0;                                       // sphere, capsule
  Vec3 p0, p1;                                            // capsule: the segment's ends

  static WorldShape Box(Vec3 center, const Vec3 (&axes)[3], Vec3 halfSize);
  static WorldShape Sphere(Vec3 center, float radius);
  static WorldShape Capsule(Vec3 p0, Vec3 p1, float radius);

  // World axis-aligned box around the shape.
  Bounds bounds() const;
  // True when p lies inside or on the shape.
  bool Contains(Vec3 p) const;
};

// Overlap tests, inclusive of touching surfaces: separating axes for box-box,
// closest points for sphere-box and capsule-box, distances for the rest.
bool Overlaps(const WorldShape& a, const WorldShape& b);
// True when `a`, carried in a straight line by `travel` to where it stands
// (from its place less `travel`), touches `b` anywhere on the way. Both keep
// their orientation. Exact for every pair of kinds, up to float rounding.
bool OverlapsAlong(const WorldShape& a, Vec3 travel, const WorldShape& b);

// Nearest entry of the ray into the shape within maxDistance. A ray that
// starts inside the shape does not hit it (as the surface is never crossed
// from outside). On a hit, distance, point and outward normal are set.
struct ShapeHit {
  float distance = 0;
  Vec3 point, normal;
};
bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, ShapeHit& hit);

// Closest point of a box shape to p (p itself when inside).
Vec3 ClosestPointOnBox(const WorldShape& box, Vec3 p);
// Closest point of segment [a, b] to p.
Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p);

}  // namespace eng
