/*
 * An integer triple with exact equality and component-wise arithmetic, which turns into a Vec3
 * wherever one is expected.
 */
#pragma once
// Three-component integer vector stored in records. The JSON serializer
// writes it as {"x":..,"y":..,"z":..}.

#include "engine/math/vector/Vec3.h"

namespace eng {

struct Vec3Int {
  int x = 0, y = 0, z = 0;

  constexpr Vec3Int() = default;
  constexpr Vec3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  // Floats hold integers exactly only up to 2^24, so 16777217 becomes 16777216.
  constexpr operator Vec3() const {  // NOLINT
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  friend constexpr bool operator==(Vec3Int a, Vec3Int b) = default;
  friend constexpr Vec3Int operator+(Vec3Int a, Vec3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3Int operator-(Vec3Int a, Vec3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  // There is no integer division: (1, 2, 3) / 2 converts to Vec3 and gives (0.5, 1, 1.5).
  friend constexpr Vec3Int operator*(Vec3Int a, int s) { return {a.x * s, a.y * s, a.z * s}; }

  static const Vec3Int zero, one;
};

inline constexpr Vec3Int Vec3Int::zero{0, 0, 0};
inline constexpr Vec3Int Vec3Int::one{1, 1, 1};

}  // namespace eng
