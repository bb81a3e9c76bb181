#pragma once
// Two-component integer vector: grid cells and card indices stored in records.
// The JSON serializer writes it as {"x":..,"y":..}.

#include "engine/math/vector/Vec2.h"

namespace eng {

struct Vec2Int {
  int x = 0, y = 0;

  constexpr Vec2Int() = default;
  constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr operator Vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }  // NOLINT

  friend constexpr bool operator==(Vec2Int a, Vec2Int b) = default;
  friend constexpr Vec2Int operator+(Vec2Int a, Vec2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2Int operator-(Vec2Int a, Vec2Int b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2Int operator*(Vec2Int a, int s) { return {a.x * s, a.y * s}; }

  static const Vec2Int zero, one;
};

inline constexpr Vec2Int Vec2Int::zero{0, 0};
inline constexpr Vec2Int Vec2Int::one{1, 1};

}  // namespace eng
