#pragma once
// Rotation quaternion (x, y, z, w). Hamilton product, v' = q v q^-1, in the
// engine's left-handed frame: AngleAxis(90, up) * forward == right.
// Euler angles are in degrees and apply z first, then x, then y.

#include "engine/math/vector/Vec3.h"

namespace eng {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  // q = qY * qX * qZ: rotates about z first, then x, then y.
  static Quat Euler(float x, float y, float z);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Decomposes in the Euler order above; each angle in [0, 360).
  Vec3 eulerAngles() const;
  // `axis` need not be unit length; a zero axis gives identity.
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Angle in degrees and unit axis of this rotation.
  void ToAngleAxis(float& degrees, Vec3& axis) const;
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up`
  // as possible. A zero forward gives identity.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up);
  // Shortest rotation taking direction `from` to direction `to`.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  // Conjugate: the inverse of a unit quaternion.
  static constexpr Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Component interpolation along the shorter way (the second quaternion's
  // sign flipped when the dot product is negative), t clamped, normalised.
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat LerpUnclamped(Quat a, Quat b, float t);
  // Spherical interpolation along the shortest arc, t clamped to 0..1.
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  // Rotates from `from` towards `to` by at most maxDegrees.
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  // Angle in degrees between two rotations (0 when nearly equal).
  static float Angle(Quat a, Quat b);
  static Quat Normalize(Quat q);
  Quat normalized() const { return Normalize(*this); }
  constexpr bool Equals(Quat o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  static const Quat identity;
};

inline constexpr Quat Quat::identity{0, 0, 0, 1};

// Hamilton product: (a * b) applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the unit quaternion q.
Vec3 operator*(Quat q, Vec3 v);

// Approximate: the rotations' dot product is above 1 - 1e-6.
inline bool operator==(Quat a, Quat b) { return Quat::Dot(a, b) > 0.999999f; }

}  // namespace eng
