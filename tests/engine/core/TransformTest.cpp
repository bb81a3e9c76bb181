/*
 * Checks Transform's arithmetic and its parent links: Euler angles read back, re-parenting with
 * the world or the local pose kept, movement in self and world space, and activity inherited from
 * a parent. The clamp helpers repeat the game's own use of angles read back, so that test covers
 * the reading and the clamping together. Each test makes a World before it creates objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
// The game's clamp of an Euler angle read back in 0..360 into a range that
// may straddle zero (the boss level's aim uses it).
float DeltaWrapped(float from, float to) {
  // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
  // added or removed turn is enough to bring it within -180..180. From -160 to 30 is 190, which
  // becomes -170.
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
float ClampAngle(float angle, float min, float max) {
  // Captures by reference, so it measures from the angle after the shift below. The comparison is
  // strict, so a tie goes to max: -180 is 150 degrees from both -30 and 30, and the answer is 30.
  auto nearer = [&] { return std::fabs(DeltaWrapped(angle, min)) < std::fabs(DeltaWrapped(angle, max)) ? min : max; };
  if (min < 0 && max > 0 && (angle < min || angle > max)) {
    // A reading of 350 means -10 here, which a plain clamp to -30..30 would turn into 30. If the
    // shifted angle is still outside, the nearer limit by the short way round wins: 200 becomes
    // -160, 130 from -30 but 170 from 30, so -30.
    angle -= 360;
    if (angle < min || angle > max) return nearer();
  } else if (min > 0 && (angle < min || angle > max)) {
    angle += 360;
    if (angle < min || angle > max) return nearer();
  }
  return Mathf::Clamp(angle, min, max);
}
}  // namespace

TEST(TransformTest, ClampingAnglesReadBackFromATransform) {
  eng::testing::World world;
  auto* go = new GameObject("aim");
  struct Case {
    float set, min, max, want;
  };
  for (Case c : {Case{-10, -30, 30, -10}, Case{200, -30, 30, -30}, Case{170, -30, 30, 30}, Case{180, -30, 30, 30},
                 Case{20, 30, 60, 30}}) {
    go->transform()->set_localEulerAngles(Vec3(0, c.set, 0));
    float readBack = go->transform()->localEulerAngles().y;
    // ClampAngle shifts by one turn at most, so it depends on the reading staying in this range.
    EXPECT_GE(readBack, 0.f);
    EXPECT_LT(readBack, 360.f);
    EXPECT_NEAR(ClampAngle(readBack, c.min, c.max), c.want, 1e-3) << "set " << c.set;
  }
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  eng::testing::World world;
  auto* parent = new GameObject("parent");
  parent->transform()->set_position(Vec3(10, 0, 0));
  parent->transform()->set_rotation(Quat::AngleAxis(90, Vec3::up));
  parent->transform()->set_localScale(Vec3(2, 2, 2));
  auto* child = new GameObject("child");
  child->transform()->set_position(Vec3(0, 0, 5));

  child->transform()->SetParent(parent->transform(), true);
  EXPECT_TRUE(child->transform()->position() == Vec3(0, 0, 5));
  // The parent's scale of 2 must be cancelled by the child's local scale for the world size to
  // stay at 1.
  EXPECT_TRUE(child->transform()->lossyScale() == Vec3(1, 1, 1));
  // Local (0,0,1) of the parent is world +x after the 90 degree turn, doubled.
  EXPECT_TRUE(parent->transform()->TransformPoint(Vec3(0, 0, 1)) == Vec3(12, 0, 0));
  EXPECT_TRUE(parent->transform()->InverseTransformPoint(Vec3(12, 0, 0)) == Vec3(0, 0, 1));

  auto* other = new GameObject("other");
  other->transform()->set_localPosition(Vec3(1, 0, 0));
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_TRUE(other->transform()->localPosition() == Vec3(1, 0, 0));
  // With false the local values are kept and the world pose moves: (1, 0, 0) doubles to (2, 0, 0),
  // turns to (0, 0, -2), then gains the parent's (10, 0, 0).
  EXPECT_TRUE(other->transform()->position() == Vec3(10, 0, -2));
  EXPECT_EQ(parent->transform()->childCount(), 2);
  EXPECT_EQ(parent->transform()->Find("other"), other->transform());
  Mat4 m = parent->transform()->localToWorldMatrix();
  EXPECT_TRUE(m.MultiplyPoint(Vec3(0, 0, 1)) == Vec3(12, 0, 0));
}

TEST(TransformTest, TranslateInSelfSpaceMovesAlongTheObjectsOwnAxes) {
  eng::testing::World world;
  auto* go = new GameObject("plane");
  go->transform()->set_rotation(Quat::AngleAxis(90, Vec3::up));
  go->transform()->Translate(Vec3(0, 0, 2));
  EXPECT_TRUE(go->transform()->position() == Vec3(2, 0, 0));
  go->transform()->Translate(Vec3(0, 0, 2), Space::World);
  EXPECT_TRUE(go->transform()->position() == Vec3(2, 0, 2));
  // The turn about the world origin moves the position too: +z goes to +x and +x to -z, so (2, 0,
  // 2) lands on (2, 0, -2).
  go->transform()->RotateAround(Vec3::zero, Vec3::up, 90);
  EXPECT_TRUE(go->transform()->position() == Vec3(2, 0, -2));
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisablesTheChild) {
  eng::testing::World world;
  auto* parent = new GameObject("parent");
  parent->SetActive(false);
  auto* child = new GameObject("child");
  EXPECT_TRUE(child->activeInHierarchy());
  child->transform()->SetParent(parent->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  // Only the parent is switched on again; the child's own flag was never cleared, so it becomes
  // findable by its path without a call of its own.
  parent->SetActive(true);
  EXPECT_EQ(GameObject::Find("/parent/child"), child);
}
