#pragma once
// 4x4 float matrix for affine transforms, column vectors: p' = M * p.
// Stored column-major; m(row, col) reads an element.

#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"
#include "engine/math/vector/Vec4.h"

namespace eng {

struct Mat4 {
  float e[16] = {};  // e[col * 4 + row]

  constexpr float& m(int row, int col) { return e[col * 4 + row]; }
  constexpr float m(int row, int col) const { return e[col * 4 + row]; }

  static Mat4 Identity();
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(Quat q);
  static Mat4 Scale(Vec3 s);
  // Translation * Rotation * Scale: scales, then rotates, then moves.
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);

  Vec4 GetColumn(int i) const { return {e[i * 4], e[i * 4 + 1], e[i * 4 + 2], e[i * 4 + 3]}; }
  Vec4 GetRow(int i) const { return {e[i], e[4 + i], e[8 + i], e[12 + i]}; }
  void SetColumn(int i, Vec4 c);
  void SetRow(int i, Vec4 r);
  Vec3 GetPosition() const { return {e[12], e[13], e[14]}; }

  // Full point transform with the projective divide by w.
  Vec3 MultiplyPoint(Vec3 p) const;
  // Affine point transform (ignores the bottom row).
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  // Direction transform: no translation.
  Vec3 MultiplyVector(Vec3 v) const;

  Mat4 transpose() const;
  float determinant() const;
  // General inverse; a singular matrix gives the zero matrix.
  Mat4 inverse() const;
  bool isIdentity() const;

  friend bool operator==(const Mat4& a, const Mat4& b);
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, Vec4 v);

}  // namespace eng
