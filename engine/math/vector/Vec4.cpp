/*
 * Computes length, unit vector and interpolation with w treated like the other three components;
 * Lerp differs from LerpUnclamped only in limiting t.
 */
#include "engine/math/vector/Vec4.h"

#include <cmath>

#include "engine/math/scalar/Mathf.h"

namespace eng {

float Vec4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec4 Vec4::normalized() const {
  float m = magnitude();
  if (m > 1e-5f) return *this / m;
  return zero;
}

Vec4 Vec4::Lerp(Vec4 a, Vec4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec4 Vec4::LerpUnclamped(Vec4 a, Vec4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

}  // namespace eng
