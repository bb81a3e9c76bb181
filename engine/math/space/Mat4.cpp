/*
 * Builds, combines, applies and inverts 4x4 transforms held column by column, so translation sits
 * in e[12] to e[14]. The builders rely on a new Mat4 being all zero and write only the other
 * elements. Products follow the column-vector convention: in a * b, b acts first. Inversion and
 * determinant share one double-precision helper, while the rest works in float.
 */
#include "engine/math/space/Mat4.h"

namespace eng {

Mat4 Mat4::Identity() {
  Mat4 r;
  r.e[0] = r.e[5] = r.e[10] = r.e[15] = 1.f;
  return r;
}

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r = Identity();
  r.e[12] = t.x;
  r.e[13] = t.y;
  r.e[14] = t.z;
  return r;
}

// Expects a unit quaternion; any other length distorts the result. For 90 degrees about y, y = w =
// 0.7071, so yy = wy = 1 and the third column becomes (1, 0, 0): forward turns to right.
Mat4 Mat4::Rotate(Quat q) {
  float x2 = q.x * 2.f, y2 = q.y * 2.f, z2 = q.z * 2.f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Mat4 r;
  r.m(0, 0) = 1.f - (yy + zz);
  r.m(0, 1) = xy - wz;
  r.m(0, 2) = xz + wy;
  r.m(1, 0) = xy + wz;
  r.m(1, 1) = 1.f - (xx + zz);
  r.m(1, 2) = yz - wx;
  r.m(2, 0) = xz - wy;
  r.m(2, 1) = yz + wx;
  r.m(2, 2) = 1.f - (xx + yy);
  r.m(3, 3) = 1.f;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.e[0] = s.x;
  r.e[5] = s.y;
  r.e[10] = s.z;
  r.e[15] = 1.f;
  return r;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two full products. Scaling on the right
// multiplies whole columns, so each s component runs down one column. With no rotation, t.x = 5
// and s.x = 2, the point x = 1 lands on 7.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotate(q);
  for (int row = 0; row < 3; ++row) {
    r.m(row, 0) *= s.x;
    r.m(row, 1) *= s.y;
    r.m(row, 2) *= s.z;
  }
  r.e[12] = t.x;
  r.e[13] = t.y;
  r.e[14] = t.z;
  return r;
}

void Mat4::SetColumn(int i, Vec4 c) {
  e[i * 4] = c.x;
  e[i * 4 + 1] = c.y;
  e[i * 4 + 2] = c.z;
  e[i * 4 + 3] = c.w;
}

// A row's elements lie four apart in column-major storage. The index must be 0..3; it is not
// checked here or in SetColumn.
void Mat4::SetRow(int i, Vec4 r) {
  e[i] = r.x;
  e[4 + i] = r.y;
  e[8 + i] = r.z;
  e[12 + i] = r.w;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec3 r = MultiplyPoint3x4(p);
  // The bottom row of an affine matrix is 0, 0, 0, 1, which makes w 1 and the divide harmless.
  // When w is 0 the undivided point is returned instead of infinities.
  float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
  if (w == 0) return r;
  return r / w;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
          m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
          m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
          m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

// For a pure rotation this is also the inverse, at far less cost.
Mat4 Mat4::transpose() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.m(row, col) = m(col, row);
  return r;
}

namespace {

// Cofactor-expansion inverse in double; returns the determinant.
double InverseInto(const float* a, double* inv) {
  // Widening before multiplying keeps more precision in the triple products, whose terms can
  // nearly cancel.
  double m[16];
  for (int i = 0; i < 16; ++i) m[i] = a[i];
  // `inv` receives the adjugate, not yet divided by the determinant; the caller divides. For a
  // diagonal of 2, 4, 5, 1, inv[0] is 4 * 5 * 1 = 20 and the determinant 40, giving 0.5.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  // Expands along the first four stored elements, reusing the cofactors just computed.
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

}  // namespace

// Narrowing to float can turn a tiny determinant into 0 although inverse() still succeeds: a
// uniform scale of 1e-20 has determinant 1e-60. Do not use this as a test for invertibility.
float Mat4::determinant() const {
  double inv[16];
  return static_cast<float>(InverseInto(e, inv));
}

Mat4 Mat4::inverse() const {
  double inv[16];
  double det = InverseInto(e, inv);
  Mat4 r;
  // The second test catches NaN, which never equals itself; r is still all zero here.
  if (det == 0 || !(det == det)) return r;
  for (int i = 0; i < 16; ++i) r.e[i] = static_cast<float>(inv[i] / det);
  return r;
}

// Exact comparison, so a product that should cancel out may fail it through rounding.
bool Mat4::isIdentity() const { return *this == Identity(); }

bool operator==(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.e[i] != b.e[i]) return false;
  return true;
}

// Sums into a separate matrix, so assigning the result back to a or b does not disturb the inputs
// midway.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m(row, k) * b.m(k, col);
      r.m(row, col) = s;
    }
  return r;
}

// Translation is weighted by v.w: 1 treats v as a point, 0 as a direction. There is no divide by
// the resulting w.
Vec4 operator*(const Mat4& a, Vec4 v) {
  return {a.m(0, 0) * v.x + a.m(0, 1) * v.y + a.m(0, 2) * v.z + a.m(0, 3) * v.w,
          a.m(1, 0) * v.x + a.m(1, 1) * v.y + a.m(1, 2) * v.z + a.m(1, 3) * v.w,
          a.m(2, 0) * v.x + a.m(2, 1) * v.y + a.m(2, 2) * v.z + a.m(2, 3) * v.w,
          a.m(3, 0) * v.x + a.m(3, 1) * v.y + a.m(3, 2) * v.z + a.m(3, 3) * v.w};
}

}  // namespace eng
