#pragma once
// Two-component float vector: UI positions, screen points, 2D directions.

namespace eng {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // The unit vector, or zero when the length is not above 1e-5.
  Vec2 normalized() const;
  void Normalize() { *this = normalized(); }
  // Exact component comparison (operator== is approximate).
  constexpr bool Equals(Vec2 o) const { return x == o.x && y == o.y; }

  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // z of the 3D cross product of (a, 0) and (b, 0).
  static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b);
  static Vec2 Lerp(Vec2 a, Vec2 b, float t);  // t clamped to 0..1
  static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
  static Vec2 ClampMagnitude(Vec2 v, float maxLength);
  static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 Min(Vec2 a, Vec2 b);
  static Vec2 Max(Vec2 a, Vec2 b);
  static float Angle(Vec2 from, Vec2 to);        // unsigned, degrees, 0..180
  static float SignedAngle(Vec2 from, Vec2 to);  // counter-clockwise positive
  static Vec2 Project(Vec2 v, Vec2 onNormal);
  static Vec2 Reflect(Vec2 direction, Vec2 normal);
  static Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

  static const Vec2 zero, one, up, down, left, right;

  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
};

inline constexpr Vec2 Vec2::zero{0, 0};
inline constexpr Vec2 Vec2::one{1, 1};
inline constexpr Vec2 Vec2::up{0, 1};
inline constexpr Vec2 Vec2::down{0, -1};
inline constexpr Vec2 Vec2::left{-1, 0};
inline constexpr Vec2 Vec2::right{1, 0};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
// Component-wise product.
constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
// Approximate: the squared length of the difference is below 1e-10.
constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

}  // namespace eng
