/*
 * Checks quaternions by turning axis vectors and comparing where they land. Rotations act on a
 * vector through q * v and combine right to left, in a left-handed space where +90 about up takes
 * forward to right. Vector results use the tolerant == of Vec3; whole rotations are compared with
 * ExpectSameRotation, which ignores the overall sign and, with its limit of 0.99999, accepts about
 * half a degree of difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/space/Quat.h"
#include "tests/support/VecNear.h"

namespace eng {
namespace {

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(Quat a, Quat b) { EXPECT_GT(std::fabs(Quat::Dot(a, b)), 0.99999f); }

TEST(Quat, QuarterTurnAboutUpTakesForwardToRight) {
  EXPECT_EQ(Quat::AngleAxis(90, Vec3::up) * Vec3::forward, Vec3::right);
  EXPECT_EQ(Quat::AngleAxis(90, Vec3::right) * Vec3::forward, Vec3::down);
  EXPECT_EQ(Quat::AngleAxis(90, Vec3::forward) * Vec3::up, Vec3::left);
  EXPECT_EQ(Quat::AngleAxis(90, Vec3(0, 5, 0)) * Vec3::forward, Vec3::right);  // axis length ignored
  EXPECT_TRUE(Quat::AngleAxis(45, Vec3::zero).Equals(Quat::identity));
}

TEST(Quat, EulerAppliesZThenXThenY) {
  // x first would give down then y keeps it down; y first would give right.
  EXPECT_EQ(Quat::Euler(90, 90, 0) * Vec3::forward, Vec3::down);
  // z first turns up to left, then y turns left to forward.
  EXPECT_EQ(Quat::Euler(0, 90, 90) * Vec3::up, Vec3::forward);
  ExpectSameRotation(Quat::Euler(Vec3(10, 20, 30)), Quat::Euler(10, 20, 30));
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{10, 200, -30}, {10, 200, 330}}, {{0, 0, 0}, {0, 0, 0}},         {{-10, 0, 0}, {350, 0, 0}},
      {{45, -90, 15}, {45, 270, 15}},   {{0, 720.5f, 0}, {0, 0.5f, 0}}, {{89, 10, 20}, {89, 10, 20}},
      {{0, 359.9f, 0}, {0, 359.9f, 0}},
  };
  for (const Case& c : cases) {
    Vec3 e = Quat::Euler(c.in).eulerAngles();
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    EXPECT_THAT(e, test_support::VecNear(c.out, 2e-3f));
    EXPECT_GE(e.x, 0.f);
    // Adding 360 to a tiny negative angle rounds to exactly 360 in float, which the strict upper
    // bound rejects.
    EXPECT_LT(e.x, 360.f);
    EXPECT_GE(e.y, 0.f);
    EXPECT_LT(e.y, 360.f);
    EXPECT_GE(e.z, 0.f);
    EXPECT_LT(e.z, 360.f);
  }
}

TEST(Quat, EulerAnglesOfAnyRotationRebuildTheSameRotation) {
  // Pitches past 90 come back as different angles for the same turn, for example (120, 0, 0) as
  // (60, 180, 180). At 90 and -90 yaw and roll turn about one axis, so only the rebuilt rotation
  // can be compared.
  const Vec3 inputs[] = {{120, 0, 0}, {170, 40, -60}, {-95, 10, 5}, {90, 30, 0}, {-90, 0, 45}, {300, 300, 300}};
  for (Vec3 in : inputs) {
    Quat q = Quat::Euler(in);
    Vec3 e = q.eulerAngles();
    SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
    ExpectSameRotation(Quat::Euler(e), q);
    // Pitch reads back within [0, 90] or [270, 360).
    EXPECT_TRUE(e.x <= 90.001f || e.x >= 269.999f) << e.x;
  }
}

TEST(Quat, ProductComposesRightToLeftAndInverseUndoes) {
  Quat yaw = Quat::AngleAxis(90, Vec3::up), pitch = Quat::AngleAxis(90, Vec3::right);
  // pitch first (forward -> down), then yaw leaves down alone.
  EXPECT_EQ((yaw * pitch) * Vec3::forward, Vec3::down);
  EXPECT_EQ((pitch * yaw) * Vec3::forward, Vec3::right);
  Quat q = Quat::Euler(33, -71, 12);
  EXPECT_TRUE(q * Quat::Inverse(q) == Quat::identity);
  EXPECT_EQ(Quat::Inverse(q) * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3));
}

TEST(Quat, LookRotationPointsForwardAlongTheGivenDirection) {
  EXPECT_EQ(Quat::LookRotation(Vec3::right) * Vec3::forward, Vec3::right);
  Vec3 dir = Vec3(1, 2, -3).normalized();
  Quat q = Quat::LookRotation(dir);
  EXPECT_EQ(q * Vec3::forward, dir);
  EXPECT_NEAR(Vec3::Dot(q * Vec3::right, Vec3::up), 0.f, 1e-6f);  // right stays horizontal
  EXPECT_GT((q * Vec3::up).y, 0.f);
  // With the direction parallel to up there is no unique right axis, yet forward must still land
  // on the target.
  EXPECT_EQ(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);  // forward parallel to up
  EXPECT_TRUE(Quat::LookRotation(Vec3::zero).Equals(Quat::identity));
  ExpectSameRotation(Quat::LookRotation(Vec3::back), Quat::AngleAxis(180, Vec3::up));
}

TEST(Quat, FromToRotation) {
  EXPECT_EQ(Quat::FromToRotation(Vec3::forward, Vec3::up) * Vec3::forward, Vec3::up);
  // Opposite vectors have a zero cross product, so the turn axis has to come from elsewhere; any
  // perpendicular axis meets this check.
  EXPECT_EQ(Quat::FromToRotation(Vec3::right, Vec3::left) * Vec3::right, Vec3::left);
  Vec3 a = Vec3(1, 1, 0).normalized(), b = Vec3(0, -1, 2).normalized();
  EXPECT_EQ(Quat::FromToRotation(a, b) * a, b);
}

TEST(Quat, LerpTakesTheShortWayAndClamps) {
  Quat a = Quat::identity, b = Quat::AngleAxis(90, Vec3::up);
  Quat negB(-b.x, -b.y, -b.z, -b.w);
  ExpectSameRotation(Quat::Lerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::up));
  // b and negB are the same rotation with opposite signs, so a blend that kept the signs would
  // take the long way round.
  ExpectSameRotation(Quat::Lerp(a, negB, 0.5f), Quat::AngleAxis(45, Vec3::up));
  ExpectSameRotation(Quat::Lerp(a, b, 3.f), b);
  ExpectSameRotation(Quat::Lerp(a, b, -1.f), a);
  // Normalised result.
  Quat h = Quat::Lerp(a, b, 0.3f);
  // A plain blend of the components would give a squared length of about 0.877 here.
  EXPECT_NEAR(Quat::Dot(h, h), 1.f, 1e-6f);
}

TEST(Quat, SlerpMovesAtConstantAngularRate) {
  Quat a = Quat::identity, b = Quat::AngleAxis(90, Vec3::up);
  // A normalised Lerp reaches only about 21.6 degrees at a quarter of the way, which the helper's
  // limit rejects.
  ExpectSameRotation(Quat::Slerp(a, b, 0.25f), Quat::AngleAxis(22.5f, Vec3::up));
  ExpectSameRotation(Quat::Slerp(a, b, 0.75f), Quat::AngleAxis(67.5f, Vec3::up));
  Quat negB(-b.x, -b.y, -b.z, -b.w);
  ExpectSameRotation(Quat::Slerp(a, negB, 0.5f), Quat::AngleAxis(45, Vec3::up));
  ExpectSameRotation(Quat::Slerp(a, b, 2.f), b);
  ExpectSameRotation(Quat::SlerpUnclamped(a, b, 2.f), Quat::AngleAxis(180, Vec3::up));
}

TEST(Quat, AngleAndRotateTowards) {
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::AngleAxis(30, Vec3::up)), 30.f, 1e-3f);
  // Going through acos, a dot product one float step below 1 would read as about 0.04 degrees, so
  // equal rotations need to come out closer to 0 than that.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(10, 0, 0), Quat::Euler(10, 0, 0)), 0.f, 1e-6f);
  Quat to = Quat::AngleAxis(90, Vec3::right);
  Quat step = Quat::RotateTowards(Quat::identity, to, 30);
  EXPECT_NEAR(Quat::Angle(Quat::identity, step), 30.f, 1e-3f);
  ExpectSameRotation(Quat::RotateTowards(Quat::identity, to, 120), to);
  float deg;
  Vec3 axis;
  Quat::AngleAxis(70, Vec3::forward).ToAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 70.f, 1e-3f);
  EXPECT_EQ(axis, Vec3::forward);
}

}  // namespace
}  // namespace eng
