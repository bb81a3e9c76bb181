#pragma once
// Axis-aligned box given by its centre and half-size (extents).

#include "engine/math/space/Ray.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size on each axis

  static Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }
  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  Vec3 size() const { return extents * 2.f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }

  // Inclusive on every face.
  bool Contains(Vec3 p) const;
  bool Intersects(const Bounds& other) const;
  // Slab test. On a hit, *dist (when given) is the distance along the ray's
  // (unit) direction to the entry face; negative when the origin is inside.
  // A ray pointing away from the box, or missing it, returns false.
  bool IntersectRay(const Ray& ray, float* dist = nullptr) const;
  Vec3 ClosestPoint(Vec3 p) const;
  float SqrDistance(Vec3 p) const;
  // Grows the box to contain p / the other box.
  void Encapsulate(Vec3 p);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis.
  void Expand(float amount);
};

}  // namespace eng
