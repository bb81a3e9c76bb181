#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

namespace {

constexpr float kParallel = 1e-12f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Closest points of segments [p1, q1] and [p2, q2]: parameters s and t.
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kParallel && e <= kParallel) {
    s = t = 0;
  } else if (a <= kParallel) {
    t = Clamp(f / e, 0, 1);
  } else {
    const float c = Vec3::Dot(d1, r);
    if (e <= kParallel) {
      s = Clamp(-c / a, 0, 1);
    } else {
      const float b = Vec3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > 0 ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp(-c / a, 0, 1);
      } else if (t > 1) {
        t = 1;
        s = Clamp((b - c) / a, 0, 1);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

float SqrDistancePointBox(const WorldShape& box, Vec3 p) { return (ClosestPointOnBox(box, p) - p).sqrMagnitude(); }

// The squared distance from a box to a point moving along a segment is convex
// in the segment parameter, so a ternary search finds its minimum.
float SqrDistanceSegmentBox(const WorldShape& box, Vec3 a, Vec3 b) {
  if (box.Contains(a) || box.Contains(b)) return 0;
  float lo = 0, hi = 1;
  for (int i = 0; i < 60; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (SqrDistancePointBox(box, Vec3::LerpUnclamped(a, b, m1)) <=
        SqrDistancePointBox(box, Vec3::LerpUnclamped(a, b, m2)))
      hi = m2;
    else
      lo = m1;
  }
  return SqrDistancePointBox(box, Vec3::LerpUnclamped(a, b, (lo + hi) * 0.5f));
}

// What the separating-axis tests of two oriented boxes share: B's axes in
// A's frame (R, and |R| padded against near-parallel edges), the centres'
// offset in A's axes (t) and both half sizes.
struct BoxPairFrame {
  float R[3][3], AbsR[3][3], t[3], a[3], b[3];
  BoxPairFrame(const WorldShape& A, const WorldShape& B) {
    const float eps = 1e-6f;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        R[i][j] = Vec3::Dot(A.axes[i], B.axes[j]);
        AbsR[i][j] = std::fabs(R[i][j]) + eps;
      }
    const Vec3 d = B.center - A.center;
    for (int i = 0; i < 3; ++i) t[i] = Vec3::Dot(d, A.axes[i]);
    a[0] = A.halfSize.x, a[1] = A.halfSize.y, a[2] = A.halfSize.z;
    b[0] = B.halfSize.x, b[1] = B.halfSize.y, b[2] = B.halfSize.z;
  }
};

// Separating-axis test of two oriented boxes (face axes of both, then the
// nine edge-pair axes).
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
  const BoxPairFrame f(A, B);
  const auto& R = f.R;
  const auto& AbsR = f.AbsR;
  const auto& t = f.t;
  const auto& a = f.a;
  const auto& b = f.b;
  for (int i = 0; i < 3; ++i) {
    const float ra = a[i], rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j], rb = b[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
      const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool RaySphere(Vec3 c, float r, const Ray& ray, float& t) {
  const Vec3 m = ray.origin - c;
  const float b = Vec3::Dot(m, ray.direction);
  const float cc = Vec3::Dot(m, m) - r * r;
  if (cc < 0) return false;  // starts inside
  if (b > 0) return false;   // outside and pointing away
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = std::max(0.f, -b - std::sqrt(disc));
  return true;
}

bool RayBox(const WorldShape& s, const Ray& ray, ShapeHit& hit) {
  const Vec3 rel = ray.origin - s.center;
  const float h[3] = {s.halfSize.x, s.halfSize.y, s.halfSize.z};
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  float entrySign = 0;
  for (int i = 0; i < 3; ++i) {
    const float o = Vec3::Dot(rel, s.axes[i]), d = Vec3::Dot(ray.direction, s.axes[i]);
    if (std::fabs(d) < kParallel) {
      if (std::fabs(o) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o) / d, t2 = (h[i] - o) / d;
    float sign = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      entryAxis = i;
      entrySign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (entryAxis < 0 || tmin < 0) return false;  // starts inside, or the box lies behind
  hit.distance = tmin;
  hit.point = ray.GetPoint(tmin);
  hit.normal = s.axes[entryAxis] * entrySign;
  return true;
}

bool RayCapsule(const WorldShape& s, const Ray& ray, ShapeHit& hit) {
  const float r = s.radius;
  if ((ClosestPointOnSegment(s.p0, s.p1, ray.origin) - ray.origin).sqrMagnitude() < r * r) return false;
  float best = std::numeric_limits<float>::infinity();
  Vec3 normal;
  for (Vec3 c : {s.p0, s.p1}) {
    float t;
    if (RaySphere(c, r, ray, t) && t < best) {
      best = t;
      normal = r > 0 ? (ray.GetPoint(t) - c) / r : -ray.direction;
    }
  }
  const Vec3 axis = s.p1 - s.p0;
  const float len = axis.magnitude();
  if (len > 1e-6f) {
    const Vec3 u = axis / len;
    const Vec3 m = ray.origin - s.p0;
    const Vec3 dPerp = ray.direction - u * Vec3::Dot(ray.direction, u);
    const Vec3 mPerp = m - u * Vec3::Dot(m, u);
    const float a = Vec3::Dot(dPerp, dPerp), b = Vec3::Dot(mPerp, dPerp), c = Vec3::Dot(mPerp, mPerp) - r * r;
    const float disc = b * b - a * c;
    if (a > kParallel && disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      if (t >= 0 && t < best) {
        const Vec3 p = ray.GetPoint(t);
        const float along = Vec3::Dot(p - s.p0, u);
        if (along >= 0 && along <= len) {
          best = t;
          normal = r > 0 ? (p - (s.p0 + u * along)) / r : -ray.direction;
        }
      }
    }
  }
  if (!(best < std::numeric_limits<float>::infinity())) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = normal;
  return true;
}

}  // namespace

WorldShape WorldShape::Box(Vec3 center, const Vec3 (&axes)[3], Vec3 halfSize) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
  s.halfSize = halfSize;
  return s;
}

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
  WorldShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(Vec3 p0, Vec3 p1, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.center = (p0 + p1) * 0.5f;
  s.p0 = p0;
  s.p1 = p1;
  s.radius = radius;
  return s;
}

Bounds WorldShape::bounds() const {
  switch (kind) {
    case Kind::Box: {
      Vec3 e;
      for (int j = 0; j < 3; ++j)
        e[j] = std::fabs(axes[0][j]) * halfSize.x + std::fabs(axes[1][j]) * halfSize.y +
               std::fabs(axes[2][j]) * halfSize.z;
      return {center, e};
    }
    case Kind::Sphere: return {center, Vec3(radius, radius, radius)};
    case Kind::Capsule: {
      const Vec3 r(radius, radius, radius);
      return Bounds::FromMinMax(Vec3::Min(p0, p1) - r, Vec3::Max(p0, p1) + r);
    }
  }
  return {};
}

bool WorldShape::Contains(Vec3 p) const {
  switch (kind) {
    case Kind::Box: {
      const Vec3 d = p - center;
      return std::fabs(Vec3::Dot(d, axes[0])) <= halfSize.x && std::fabs(Vec3::Dot(d, axes[1])) <= halfSize.y &&
             std::fabs(Vec3::Dot(d, axes[2])) <= halfSize.z;
    }
    case Kind::Sphere: return (p - center).sqrMagnitude() <= radius * radius;
    case Kind::Capsule: return (ClosestPointOnSegment(p0, p1, p) - p).sqrMagnitude() <= radius * radius;
  }
  return false;
}

Vec3 ClosestPointOnBox(const WorldShape& box, Vec3 p) {
  const Vec3 d = p - box.center;
  Vec3 q = box.center;
  const float h[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
  for (int i = 0; i < 3; ++i) q += box.axes[i] * Clamp(Vec3::Dot(d, box.axes[i]), -h[i], h[i]);
  return q;
}

Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  const Vec3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 <= kParallel) return a;
  return a + ab * Clamp(Vec3::Dot(p - a, ab) / len2, 0, 1);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlap(a, b);
  if (b.kind == K::Box) return Overlaps(b, a);
  // From here on b is a sphere or a capsule.
  const float r = b.radius;
  if (a.kind == K::Box) {
    if (b.kind == K::Sphere) return SqrDistancePointBox(a, b.center) <= r * r;
    return SqrDistanceSegmentBox(a, b.p0, b.p1) <= r * r;
  }
  const float rr = (a.radius + r) * (a.radius + r);
  if (a.kind == K::Sphere && b.kind == K::Sphere) return (a.center - b.center).sqrMagnitude() <= rr;
  if (a.kind == K::Sphere) return (ClosestPointOnSegment(b.p0, b.p1, a.center) - a.center).sqrMagnitude() <= rr;
  if (b.kind == K::Sphere) return (ClosestPointOnSegment(a.p0, a.p1, b.center) - b.center).sqrMagnitude() <= rr;
  Vec3 c1, c2;
  ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, c1, c2);
  return (c1 - c2).sqrMagnitude() <= rr;
}

namespace {

// Narrows [lo, hi] to the s where |base + s * rate| <= reach; false when
// nothing is left.
bool KeepWithin(float base, float rate, float reach, float& lo, float& hi) {
  if (std::fabs(rate) < kParallel) return std::fabs(base) <= reach;
  float s1 = (-reach - base) / rate, s2 = (reach - base) / rate;
  if (s1 > s2) std::swap(s1, s2);
  lo = std::max(lo, s1);
  hi = std::min(hi, s2);
  return lo <= hi;
}

// Box A carried back along `travel` (its centre at A.center - s * travel for
// s in [0, 1]) against box B: at each s the boxes overlap exactly when none
// of the fifteen axes of the static test separates them, and on each axis
// the separation is linear in s, so the times of overlap are the
// intersection of one interval per axis.
bool BoxesOverlapAlong(const WorldShape& A, Vec3 travel, const WorldShape& B) {
  const BoxPairFrame f(A, B);
  const auto& R = f.R;
  const auto& AbsR = f.AbsR;
  const auto& t = f.t;
  const auto& a = f.a;
  const auto& b = f.b;
  // d(s) = B.center - A.center + s * travel, expressed in A's axes.
  const float u[3] = {Vec3::Dot(travel, A.axes[0]), Vec3::Dot(travel, A.axes[1]), Vec3::Dot(travel, A.axes[2])};
  float lo = 0, hi = 1;
  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
    if (!KeepWithin(t[i], u[i], a[i] + rb, lo, hi)) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
    if (!KeepWithin(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j], u[0] * R[0][j] + u[1] * R[1][j] + u[2] * R[2][j],
                    ra + b[j], lo, hi))
      return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
      const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
      if (!KeepWithin(t[i2] * R[i1][j] - t[i1] * R[i2][j], u[i2] * R[i1][j] - u[i1] * R[i2][j], ra + rb, lo, hi))
        return false;
    }
  }
  return true;
}

// The least of a convex function of s in [0, 1] (ternary search).
template <class F>
float ConvexMinimum(F&& f, int iterations) {
  float lo = 0, hi = 1;
  for (int i = 0; i < iterations; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (f(m1) <= f(m2))
      hi = m2;
    else
      lo = m1;
  }
  return f((lo + hi) * 0.5f);
}

float SqrDistanceSegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
  Vec3 c1, c2;
  ClosestSegmentSegment(p0, p1, q0, q1, c1, c2);
  return (c1 - c2).sqrMagnitude();
}

}  // namespace

bool OverlapsAlong(const WorldShape& a, Vec3 travel, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (travel.sqrMagnitude() <= kParallel) return Overlaps(a, b);
  if (Overlaps(a, b)) return true;
  if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlapAlong(a, travel, b);
  // b carried by -travel against a is the same motion seen from a.
  if (b.kind == K::Box) return OverlapsAlong(b, -travel, a);
  // From here on b is a sphere or a capsule: a segment (a point for a
  // sphere) with a radius.
  if (a.kind == K::Box) {
    // A box moving against a sphere or capsule: the round shape moves back.
    const Vec3 q0 = b.kind == K::Sphere ? b.center : b.p0;
    const Vec3 q1 = b.kind == K::Sphere ? b.center : b.p1;
    const float rr = b.radius * b.radius;
    if (b.kind == K::Sphere) return SqrDistanceSegmentBox(a, q0 + travel, q0) <= rr;
    // A segment sliding along travel: its distance to the box is convex in
    // the slide, as the least over the segment of a convex function.
    const float least =
        ConvexMinimum([&](float s) { return SqrDistanceSegmentBox(a, q0 + travel * s, q1 + travel * s); }, 40);
    return least <= rr;
  }
  // Two round shapes: segments (points) whose distance must reach the
  // radii; a's sweeps from its place less `travel` to its place.
  const Vec3 p0 = a.kind == K::Sphere ? a.center : a.p0;
  const Vec3 p1 = a.kind == K::Sphere ? a.center : a.p1;
  const float r = a.radius;
  const Vec3 q0 = b.kind == K::Sphere ? b.center : b.p0;
  const Vec3 q1 = b.kind == K::Sphere ? b.center : b.p1;
  const float reach = (r + b.radius) * (r + b.radius);
  if (a.kind == K::Sphere) {
    // The centre's path is a segment; against b's segment (or point).
    return SqrDistanceSegmentSegment(p0 - travel, p0, q0, q1) <= reach;
  }
  if (b.kind == K::Sphere) return SqrDistanceSegmentSegment(q0 + travel, q0, p0, p1) <= reach;
  const float least =
      ConvexMinimum([&](float s) { return SqrDistanceSegmentSegment(p0 - travel * s, p1 - travel * s, q0, q1); }, 40);
  return least <= reach;
}

bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, ShapeHit& hit) {
  if (ray.direction.sqrMagnitude() < 0.5f) return false;  // no direction
  ShapeHit h;
  bool found = false;
  switch (s.kind) {
    case WorldShape::Kind::Box: found = RayBox(s, ray, h); break;
    case WorldShape::Kind::Sphere: {
      float t;
      found = RaySphere(s.center, s.radius, ray, t);
      if (found) {
        h.distance = t;
        h.point = ray.GetPoint(t);
        h.normal = s.radius > 0 ? (h.point - s.center) / s.radius : -ray.direction;
      }
      break;
    }
    case WorldShape::Kind::Capsule: found = RayCapsule(s, ray, h); break;
  }
  if (!found || !(h.distance <= maxDistance)) return false;
  hit = h;
  return true;
}

}  // namespace eng
