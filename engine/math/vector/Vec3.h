#pragma once
// Three-component float vector. Coordinates are left-handed: +x right, +y up,
// +z forward.

#include "engine/math/vector/Vec2.h"

namespace eng {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(float x_, float y_) : x(x_), y(y_), z(0) {}
  // (v.x, v.y, 0), as a 2D point placed in the z = 0 plane.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT(google-explicit-constructor)
  // Drops z.
  constexpr operator Vec2() const { return {x, y}; }  // NOLINT(google-explicit-constructor)

  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // The unit vector, or zero when the length is not above 1e-5.
  Vec3 normalized() const;
  void Normalize() { *this = normalized(); }
  // Exact component comparison (operator== is approximate).
  constexpr bool Equals(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }

  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b);
  static Vec3 Lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0..1
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
  // Moves by at most maxDelta; lands exactly on target when it is that close.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
  static Vec3 ClampMagnitude(Vec3 v, float maxLength);
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Min(Vec3 a, Vec3 b);
  static Vec3 Max(Vec3 a, Vec3 b);
  static float Angle(Vec3 from, Vec3 to);  // unsigned, degrees, 0..180
  // Angle about `axis`, positive when turning from `from` to `to` is clockwise
  // seen looking along the axis (left-handed rule).
  static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
  static Vec3 Project(Vec3 v, Vec3 onNormal);
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
  static Vec3 Reflect(Vec3 direction, Vec3 normal);
  // Critically damped approach of `target`, axis by axis (Mathf::SmoothDamp on
  // each component); `velocity` carries state between calls. deltaTime is
  // passed explicitly (no hidden clock).
  static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                         float maxSpeed = 3.402823466e38f);

  static const Vec3 zero, one, up, down, left, right, forward, back;

  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
};

inline constexpr Vec3 Vec3::zero{0, 0, 0};
inline constexpr Vec3 Vec3::one{1, 1, 1};
inline constexpr Vec3 Vec3::up{0, 1, 0};
inline constexpr Vec3 Vec3::down{0, -1, 0};
inline constexpr Vec3 Vec3::left{-1, 0, 0};
inline constexpr Vec3 Vec3::right{1, 0, 0};
inline constexpr Vec3 Vec3::forward{0, 0, 1};
inline constexpr Vec3 Vec3::back{0, 0, -1};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Approximate: the squared length of the difference is below 1e-10.
constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

}  // namespace eng
