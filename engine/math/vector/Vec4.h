/*
 * A plain value type whose arithmetic, length and dot product treat w as an ordinary fourth
 * component. Nothing here divides by w implicitly, so code using homogeneous points must do that
 * itself.
 */
#pragma once
// Four-component float vector: matrix columns, homogeneous points.

#include "engine/math/vector/Vec3.h"

namespace eng {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0) {}
  // Under a translation matrix w = 1 makes v a point that moves and the default 0 a direction that
  // does not.
  constexpr explicit Vec4(Vec3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6).
  constexpr Vec3 xyz() const { return {x, y, z}; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const;
  // The unit vector, or zero when the length is not above 1e-5.
  Vec4 normalized() const;
  // Exact comparison, unlike the approximate operator==.
  constexpr bool Equals(Vec4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  // There is no range check: an index other than 0, 1 or 2 reaches w.
  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

  static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vec4 Lerp(Vec4 a, Vec4 b, float t);  // t clamped to 0..1
  static Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t);

  static const Vec4 zero, one;
};

inline constexpr Vec4 Vec4::zero{0, 0, 0, 0};
inline constexpr Vec4 Vec4::one{1, 1, 1, 1};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator-(Vec4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
// Scales w too, so (2, 4, 6, 2) / 2 gives (1, 2, 3, 1).
constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Approximate: the squared length of the difference is below 1e-10.
constexpr bool operator==(Vec4 a, Vec4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

}  // namespace eng
