/*
 * Checks a keyframed curve: evaluation between keys, holding outside them, and key editing. Curves
 * come from Linear, EaseInOut, a key list or AddKey, and are read back through Evaluate, keys and
 * length. A keyframe is written as time, value, in tangent, out tangent, and a segment uses the
 * out tangent of its left key with the in tangent of its right key.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/curve/AnimationCurve.h"

namespace eng {
namespace {

TEST(AnimationCurve, LinearFollowsTheSegmentAndHoldsOutside) {
  const AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
  struct Case {
    float t, v;
  };
  const Case cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 3}, {2, 4}, {9, 4}};
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-6f) << k.t;
}

TEST(AnimationCurve, EaseInOutIsHermiteWithFlatEnds) {
  const AnimationCurve c = AnimationCurve::EaseInOut(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 15.f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 10.f + 10.f * 0.15625f);  // 3s^2 - 2s^3 at s = 0.25
  EXPECT_LT(c.Evaluate(1.01f) - 10.f, 0.01f);                 // starts flat
  EXPECT_FLOAT_EQ(c.Evaluate(0), 10.f);
  EXPECT_FLOAT_EQ(c.Evaluate(4), 20.f);
}

TEST(AnimationCurve, PicksTheSegmentAroundTAndUsesItsTangents) {
  AnimationCurve c({Keyframe{2, 1, 0, 0}, Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 0}});  // unsorted on purpose
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[0].time, 0.f);
  // Segment [0, 1]: tangents 1 and 1 make it the straight line v = t.
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.25f);
  // Segment [1, 2]: equal values and zero tangents stay flat.
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 1.f);
}

TEST(AnimationCurve, EdgeCases) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.f);
  AnimationCurve one({Keyframe{1, 7, 0, 0}});
  EXPECT_EQ(one.Evaluate(-5), 7.f);
  EXPECT_EQ(one.Evaluate(5), 7.f);
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent turns the segment into a step that holds the left value until the right
  // key's time is reached.
  AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);
  EXPECT_EQ(step.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.f);
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 1), 0);
  // The new key sorts before the one at time 1, so it takes index 0 and pushes that key to index
  // 1.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 3), -1);  // same time: refused
  EXPECT_EQ(c.AddKey(inf, 3), -1);
  c.RemoveKey(7);
  EXPECT_EQ(c.length(), 2);
}

}  // namespace
}  // namespace eng
