/*
 * Checks the float and integer vector types, mainly Vec3, with spot checks of Vec2 and Vec4. Float
 * vectors have two comparisons: == tolerates a small squared distance, while Equals wants
 * identical components, and is used where a result must be exact, as for a clamped Lerp or a
 * finished MoveTowards. EXPECT_EQ on float vectors goes through ==, so it is the tolerant form.
 * The integer vectors compare exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec2Int.h"
#include "engine/math/vector/Vec3.h"
#include "engine/math/vector/Vec3Int.h"
#include "engine/math/vector/Vec4.h"

namespace eng {
namespace {

TEST(Vec3, NormalizedIsZeroAtOrBelowTheLengthThreshold) {
  // The cut-off applies to the length itself: 1e-5 still gives zero and 2e-5 a unit vector, which
  // avoids dividing by almost nothing.
  EXPECT_TRUE(Vec3(1e-5f, 0, 0).normalized().Equals(Vec3::zero));
  EXPECT_TRUE(Vec3(0, 0, 0).normalized().Equals(Vec3::zero));
  EXPECT_EQ(Vec3(2e-5f, 0, 0).normalized(), Vec3::right);
  EXPECT_EQ(Vec3(0, 3, 4).normalized(), Vec3(0, 0.6f, 0.8f));
  EXPECT_FLOAT_EQ(Vec3(0, 3, 4).magnitude(), 5.f);
  EXPECT_EQ(Vec2(1e-6f, 0).normalized().sqrMagnitude(), 0.f);
}

TEST(Vec3, EqualityIsApproximateAndEqualsIsExact) {
  const Vec3 a(1, 2, 3);
  const Vec3 nearby = a + Vec3(1e-6f, 0, 0);  // squared difference ~1e-12
  EXPECT_TRUE(a == nearby);
  EXPECT_FALSE(a.Equals(nearby));
  EXPECT_FALSE(a == a + Vec3(2e-5f, 0, 0));  // squared difference 4e-10
  EXPECT_TRUE(a != a + Vec3(0, 0, 1e-3f));
  EXPECT_TRUE(Vec3(0, 0, 0) == Vec3(0, 0, 1e-6f));  // "about zero" scale
}

TEST(Vec3, MoveTowardsLandsExactlyWhenWithinOneStep) {
  const Vec3 target(0.3f, 0.1f, 0.7f);
  EXPECT_TRUE(Vec3::MoveTowards(Vec3::zero, target, 5.f).Equals(target));
  // Distance and step are both 0, so the target has to be returned before the offset is divided by
  // its length.
  EXPECT_TRUE(Vec3::MoveTowards(target, target, 0.f).Equals(target));
  const Vec3 step = Vec3::MoveTowards(Vec3::zero, Vec3(10, 0, 0), 2.5f);
  EXPECT_TRUE(step.Equals(Vec3(2.5f, 0, 0)));
  // The remaining distance exactly equal to the step also lands on target.
  EXPECT_TRUE(Vec3::MoveTowards(Vec3(7.5f, 0, 0), Vec3(10, 0, 0), 2.5f).Equals(Vec3(10, 0, 0)));
  EXPECT_TRUE(Vec2::MoveTowards(Vec2::zero, Vec2(0.25f, 0.5f), 1.f).Equals(Vec2(0.25f, 0.5f)));
}

TEST(Vec3, LeftHandedAxesAndCross) {
  EXPECT_TRUE(Vec3::forward.Equals(Vec3(0, 0, 1)));
  EXPECT_TRUE(Vec3::Cross(Vec3::right, Vec3::up).Equals(Vec3::forward));
  EXPECT_TRUE(Vec3::Cross(Vec3::up, Vec3::forward).Equals(Vec3::right));
  EXPECT_TRUE(Vec3::Cross(Vec3::up, Vec3::right).Equals(Vec3::back));
  EXPECT_EQ(Vec3::Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.f);
}

TEST(Vec3, LerpClampsUnlessUnclamped) {
  const Vec3 a(0, 0, 0), b(10, -10, 4);
  EXPECT_TRUE(Vec3::Lerp(a, b, 2.f).Equals(b));
  EXPECT_TRUE(Vec3::Lerp(a, b, -1.f).Equals(a));
  EXPECT_TRUE(Vec3::Lerp(a, b, 0.5f).Equals(Vec3(5, -5, 2)));
  EXPECT_TRUE(Vec3::LerpUnclamped(a, b, 1.5f).Equals(Vec3(15, -15, 6)));
  EXPECT_TRUE(Vec2::Lerp(Vec2(1, 1), Vec2(3, 5), 7.f).Equals(Vec2(3, 5)));
}

TEST(Vec3, AnglesProjectionAndClamp) {
  EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::right, Vec3::forward), 90.f);
  EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::right, Vec3(-2, 0, 0)), 180.f);
  // A zero vector has no direction, so the angle is defined as 0 instead of the NaN that 0 / 0
  // would give.
  EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::up), 0.f);
  EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.f);
  // The sign depends on the axis in the third argument: turning from forward to right about up
  // counts as positive, matching Quat::AngleAxis.
  EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::right, Vec3::forward, Vec3::up), -90.f);
  EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::right, Vec2::up), 90.f);
  // Only the direction of the second vector matters: 8 / 4 * (0, 2, 0) gives (0, 4, 0).
  EXPECT_EQ(Vec3::Project(Vec3(3, 4, 5), Vec3(0, 2, 0)), Vec3(0, 4, 0));
  EXPECT_TRUE(Vec3::Project(Vec3(3, 4, 5), Vec3::zero).Equals(Vec3::zero));
  EXPECT_EQ(Vec3::ProjectOnPlane(Vec3(3, 4, 5), Vec3::up), Vec3(3, 0, 5));
  EXPECT_EQ(Vec3::ClampMagnitude(Vec3(0, 30, 40), 5.f), Vec3(0, 3, 4));
  EXPECT_TRUE(Vec3::ClampMagnitude(Vec3(0, 3, 4), 5.f).Equals(Vec3(0, 3, 4)));
  EXPECT_TRUE(Vec3::Scale(Vec3(1, 2, 3), Vec3(2, 3, -1)).Equals(Vec3(2, 6, -3)));
  EXPECT_FLOAT_EQ(Vec3::Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.f);
  EXPECT_EQ(Vec3::Reflect(Vec3(1, -1, 0), Vec3::up), Vec3(1, 1, 0));
}

TEST(Vec3, ConversionsWithVec2DropOrZeroZ) {
  const Vec3 v = Vec2(1, 2);
  EXPECT_TRUE(v.Equals(Vec3(1, 2, 0)));
  const Vec2 w = Vec3(4, 5, 6);
  EXPECT_TRUE(w.Equals(Vec2(4, 5)));
  EXPECT_TRUE(Vec4(Vec3(1, 2, 3), 1).xyz().Equals(Vec3(1, 2, 3)));
}

TEST(Vec3, SmoothDampReachesTargetPerAxis) {
  Vec3 vel, pos;
  // vel carries the velocity of each axis between calls, so it lives outside the loop; 600 steps
  // make 10 s, 50 times the smoothing time.
  for (int i = 0; i < 600; ++i) pos = Vec3::SmoothDamp(pos, Vec3(5, -5, 1), vel, 0.2f, 1.f / 60);
  EXPECT_EQ(pos, Vec3(5, -5, 1));
}

TEST(VecInt, ExactEqualityAndArithmetic) {
  EXPECT_EQ(Vec2Int(1, 2) + Vec2Int(3, 4), Vec2Int(4, 6));
  EXPECT_NE(Vec3Int(0, 1, 3), Vec3Int(0, 1, 2));
  EXPECT_EQ(Vec3Int(1, -2, 3) * 2, Vec3Int(2, -4, 6));
  const Vec2 f = Vec2Int(3, -1);
  EXPECT_TRUE(f.Equals(Vec2(3, -1)));
}

}  // namespace
}  // namespace eng
