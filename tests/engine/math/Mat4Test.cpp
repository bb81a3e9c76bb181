/*
 * Checks 4x4 matrices against the same transforms worked out with Vec3 and Quat operations.
 * Matrices come from TRS, Translate or Scale and compose right to left: parent * child applies
 * child first. Results go through VecNear where rounding is expected and through Equals where the
 * numbers are simple enough to be exact.
 */
#include <gtest/gtest.h>

#include "engine/math/space/Mat4.h"
#include "tests/support/VecNear.h"

namespace eng {
namespace {

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
  const Vec3 t(1, 2, 3), s(2, 3, 4);
  const Quat r = Quat::Euler(20, 130, -40);
  const Mat4 m = Mat4::TRS(t, r, s);
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 7}};
  for (Vec3 p : points) {
    EXPECT_THAT(m.MultiplyPoint3x4(p), test_support::VecNear(t + r * Vec3::Scale(s, p)));
    // A TRS matrix has the last row (0, 0, 0, 1), so w is 1 and both point forms must agree.
    EXPECT_THAT(m.MultiplyPoint(p), test_support::VecNear(t + r * Vec3::Scale(s, p)));
    EXPECT_THAT(m.MultiplyVector(p), test_support::VecNear(r * Vec3::Scale(s, p)));
  }
  EXPECT_TRUE(m.GetPosition().Equals(t));
  EXPECT_TRUE(Mat4::TRS(Vec3::zero, Quat::identity, Vec3::one).isIdentity());
}

TEST(Mat4, ProductMatchesApplyingInTurn) {
  const Mat4 parent = Mat4::TRS(Vec3(5, 0, 0), Quat::AngleAxis(90, Vec3::up), Vec3(2, 2, 2));
  const Mat4 child = Mat4::TRS(Vec3(0, 1, 1), Quat::AngleAxis(30, Vec3::right), Vec3::one);
  const Vec3 p(1, 2, 3);
  EXPECT_THAT((parent * child).MultiplyPoint(p), test_support::VecNear(parent.MultiplyPoint(child.MultiplyPoint(p))));
  // Parent rotates the child's forward offset (0,0,1)*2 onto +x.
  EXPECT_THAT(parent.MultiplyPoint(Vec3::forward), test_support::VecNear(Vec3(7, 0, 0)));
}

TEST(Mat4, InverseUndoesAndSingularGivesZero) {
  const Mat4 m = Mat4::TRS(Vec3(-3, 4, 9), Quat::Euler(10, 20, 30), Vec3(0.5f, 2, 3));
  const Mat4 inv = m.inverse();
  const Vec3 p(1.5f, -2, 8);
  EXPECT_THAT(inv.MultiplyPoint(m.MultiplyPoint(p)), test_support::VecNear(p));
  const Mat4 id = m * inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.m(r, c), r == c ? 1.f : 0.f, 1e-5f);
  // The determinant is the product of the scales, 0.5 * 2 * 3, as rotation and translation
  // contribute a factor of 1.
  EXPECT_NEAR(m.determinant(), 3.f, 1e-4f);
  const Mat4 flat = Mat4::Scale(Vec3(1, 0, 1));
  EXPECT_TRUE(flat.inverse() == Mat4{});
}

TEST(Mat4, RowsColumnsAndTranspose) {
  Mat4 m = Mat4::Translate(Vec3(1, 2, 3));
  EXPECT_TRUE(m.GetColumn(3).Equals(Vec4(1, 2, 3, 1)));
  EXPECT_TRUE(m.GetRow(0).Equals(Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(m.transpose().GetRow(3).Equals(Vec4(1, 2, 3, 1)));
  m.SetRow(3, Vec4(0, 0, 1, 0));  // a projective row: w = z
  // Translation gives (3, 4, 5) and w is the input z, 2, so the divide yields (1.5, 2, 2.5).
  EXPECT_TRUE(m.MultiplyPoint(Vec3(2, 2, 2)).Equals(Vec3(1.5f, 2, 2.5f)));
  EXPECT_TRUE((m * Vec4(0, 0, 1, 1)).Equals(Vec4(1, 2, 4, 1)));
}

}  // namespace
}  // namespace eng
