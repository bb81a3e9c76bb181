/*
 * Stores a colour as four floats with constexpr arithmetic, so constants and expressions over them
 * can be computed at compile time. The operators treat alpha like the other channels and never
 * clamp, so a sum or a scaled colour may leave 0..1. Equality comes in two forms: Equals is exact,
 * while operator== tolerates small differences.
 */
#pragma once
// Linear RGBA colour with float channels, nominally 0..1.

namespace eng {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

  // t clamped to 0..1.
  static Color Lerp(Color x, Color y, float t);
  static Color LerpUnclamped(Color x, Color y, float t);
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool Equals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  // Only declared here: Color is still incomplete inside its own body, so the constexpr
  // definitions follow the struct.
  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not pure 1, 1, 0: green is about 0.92 and blue slightly above 0.
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel-wise product (tinting).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, Color x) { return x * s; }
constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Approximate: the squared length of the channel difference is below 1e-10.
constexpr bool operator==(Color x, Color y) {
  // A single channel off by 0.000005 gives 2.5e-11 and compares equal; off by 0.00002 gives 4e-10
  // and does not.
  Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace eng
