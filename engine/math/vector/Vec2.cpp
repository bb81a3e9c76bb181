/*
 * Lengths, interpolation, angles and projections for 2D vectors, each a pure function of its
 * arguments. The functions that divide by a length test it first, so a zero vector takes a fixed
 * result.
 */
#include "engine/math/vector/Vec2.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar/Mathf.h"

namespace eng {

float Vec2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec2 Vec2::normalized() const {
  float m = magnitude();
  if (m > 1e-5f) return *this / m;
  return zero;
}

float Vec2::Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec2 Vec2::LerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float sq = d.sqrMagnitude();
  // The zero test also keeps the division below from 0/0 when maxDelta is negative. From (0, 0) to
  // (3, 4) with maxDelta 2, dist is 5 and the result (1.2, 1.6).
  if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  float dist = std::sqrt(sq);
  return current + d / dist * maxDelta;
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vec2 Vec2::Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Vec2::Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

float Vec2::Angle(Vec2 from, Vec2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
  return static_cast<float>(std::acos(static_cast<double>(c))) * Mathf::Rad2Deg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
  float a = Angle(from, to);
  // A zero cross product keeps the positive sign.
  return Cross(from, to) < 0 ? -a : a;
}

Vec2 Vec2::Project(Vec2 v, Vec2 onNormal) {
  float sq = Dot(onNormal, onNormal);
  if (sq < Mathf::Epsilon) return zero;
  return onNormal * (Dot(v, onNormal) / sq);
}

Vec2 Vec2::Reflect(Vec2 direction, Vec2 normal) {
  // Expects a unit normal: (1, -1) off (0, 1) gives f = 2 and the result (1, 1).
  float f = -2.f * Dot(normal, direction);
  return {f * normal.x + direction.x, f * normal.y + direction.y};
}

}  // namespace eng
