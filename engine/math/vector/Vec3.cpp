/*
 * Length, interpolation, angle, projection and damping functions for 3D vectors. All are
 * stateless; SmoothDamp keeps its state in the caller's velocity.
 */
#include "engine/math/vector/Vec3.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar/Mathf.h"

namespace eng {

float Vec3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec3 Vec3::normalized() const {
  float m = magnitude();
  if (m > 1e-5f) return *this / m;
  return zero;
}

float Vec3::Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 Vec3::LerpUnclamped(Vec3 a, Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float sq = d.sqrMagnitude();
  if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  float dist = std::sqrt(sq);
  return current + d / dist * maxDelta;
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
  // Comparing squares avoids a root for vectors already short enough. With maxLength 5, (0, 6, 8)
  // has square 100 > 25 and becomes (0, 3, 4).
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vec3 Vec3::Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Vec3::Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Vec3::Angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
  return static_cast<float>(std::acos(static_cast<double>(c))) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float a = Angle(from, to);
  // The axis decides only the sign; the size stays the full angle between the vectors. Right to
  // forward about up has cross product (0, -1, 0), so the result is -90.
  return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
  float sq = Dot(onNormal, onNormal);
  if (sq < Mathf::Epsilon) return zero;
  return onNormal * (Dot(v, onNormal) / sq);
}

// For a near-zero planeNormal Project returns zero, so v comes back unchanged.
Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

Vec3 Vec3::Reflect(Vec3 direction, Vec3 normal) { return normal * (-2.f * Dot(normal, direction)) + direction; }

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    // Each axis has its own speed, read here and written back below, so callers must pass the same
    // velocity on each call. maxSpeed goes to each axis separately, not to the vector's length.
    float v = velocity[i];
    out[i] = Mathf::SmoothDamp(current[i], target[i], v, smoothTime, deltaTime, maxSpeed);
    velocity[i] = v;
  }
  return out;
}

}  // namespace eng
