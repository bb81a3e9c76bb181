/*
 * Compares the engine's float easing with separate formulas in double precision. A table pairs
 * each listed ease with a name for failure messages and a reference function, and one test walks
 * it at five points. Elastic eases are not in the table, so they are checked by their end points,
 * their overshoot and one known crest. The back ease gets a finer sweep that locates its peak.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using eng::tw::Ease;
using eng::tw::Evaluate;

namespace {

// The reference formulas, in double precision.
double OutBounceRef(double t) {
  // Four parabolas joined end to end. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
  // 2.75, and the second starts there at 0.25 + 0.75 = 1, so the curve has no jump.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// The out curve turned round in both time and value. For t = 0.25 it takes OutBounceRef(0.75),
// about 0.97266, and returns about 0.02734.
double InBounceRef(double t) { return 1 - OutBounceRef(1 - t); }
// The overshoot of the back formulas. The table test passes none to Evaluate, so this must equal
// the engine's default.
constexpr double kS = 1.70158;
const double kPi = std::acos(-1.0);

struct EaseCase {
  Ease ease;
  const char* name;
  std::function<double(double)> ref;
};

// The table is built on the first call and then shared, so callers may keep references into it.
// Unset has the same formula as OutQuad, which pins it as the default ease.
const std::vector<EaseCase>& Cases() {
  static const std::vector<EaseCase> cases = {
      {Ease::Linear, "Linear", [](double t) { return t; }},
      {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
      {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
      {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
      {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
      {Ease::OutQuad, "OutQuad", [](double t) { return -t * (t - 2); }},
      {Ease::Unset, "Unset", [](double t) { return -t * (t - 2); }},
      {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
      {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
      {Ease::OutCubic, "OutCubic", [](double t) { return std::pow(t - 1, 3) + 1; }},
      {Ease::InOutCubic, "InOutCubic",
       [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
      {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
      {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(t - 1, 4); }},
      {Ease::InOutQuart, "InOutQuart",
       [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
      {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
      {Ease::OutQuint, "OutQuint", [](double t) { return 1 + std::pow(t - 1, 5); }},
      {Ease::InOutQuint, "InOutQuint",
       [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
      {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
      {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
      {Ease::InOutExpo, "InOutExpo",
       [](double t) {
         // The ends are special cases because the power never reaches them: at t = 0 it would give
         // 2^-10 / 2, about 0.0005, far outside the tolerance. At t = 0.25 the result is 2^-5 / 2
         // = 0.015625.
         return t == 0 ? 0 : t == 1 ? 1 : t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
       }},
      {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
      {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
      {Ease::InOutCirc, "InOutCirc",
       [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
       }},
      {Ease::InBack, "InBack", [](double t) { return t * t * ((kS + 1) * t - kS); }},
      {Ease::OutBack, "OutBack", [](double t) { return (t - 1) * (t - 1) * ((kS + 1) * (t - 1) + kS) + 1; }},
      {Ease::InOutBack, "InOutBack",
       [](double t) {
         // The in-out form widens the overshoot, to about 2.595 here, and both halves must use the
         // same widened value.
         const double s = kS * 1.525;
         return t < 0.5 ? (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
       }},
      {Ease::InBounce, "InBounce", InBounceRef},
      {Ease::OutBounce, "OutBounce", OutBounceRef},
      {Ease::InOutBounce, "InOutBounce",
       [](double t) { return t < 0.5 ? InBounceRef(2 * t) / 2 : OutBounceRef(2 * t - 1) / 2 + 0.5; }},
  };
  return cases;
}

}  // namespace

TEST(EaseTest, EveryEaseMatchesItsFormulaAtQuarterPoints) {
  for (const EaseCase& c : Cases()) {
    // These points are exact in float, so the cast adds no error of its own. At 0.5 the in-out
    // formulas take their second branch.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.ref(t), 2e-6) << c.name << " at t = " << t;
    }
  }
}

TEST(EaseTest, ElasticEasesStartAtZeroEndAtOneAndOvershootBetween) {
  for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    EXPECT_EQ(Evaluate(e, 0), 0.f);
    EXPECT_EQ(Evaluate(e, 1), 1.f);
    // The limits start at the normal range, so they move only if a sample leaves it. An ease may
    // overshoot on one side alone, hence the "or" in the check below.
    float lo = 0, hi = 1;
    for (int i = 1; i < 100; ++i) {
      const float v = Evaluate(e, static_cast<float>(i) / 100);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << "elastic ease " << static_cast<int>(e) << " never leaves 0..1";
  }
  // Out-elastic with amplitude 1 and period 0.3 has its first crest at t = 0.15.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.15f, 1, 0.3f), 1 + std::pow(2, -1.5), 1e-5);
}

TEST(EaseTest, OutBackPeaksAboveOneNearSevenTenthsAndEndsExactlyAtOne) {
  float peak = 0, peakAt = 0;
  // Samples are 0.001 apart, so the highest one lies close to the true crest; the tolerance of
  // 2e-3 on its position leaves room for that spacing and for float rounding on the flat top.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    const float v = Evaluate(Ease::OutBack, t);
    if (v > peak) peak = v, peakAt = t;
  }
  // The formula's maximum: t = 1 - 2s / (3(s + 1)), about 0.58, value about 1.1;
  // it is still above 1.08 at t = 0.7.
  EXPECT_GT(peak, 1.09f);
  EXPECT_NEAR(peakAt, 1 - 2 * kS / (3 * (kS + 1)), 2e-3);
  // The optional third argument is the overshoot for a back ease, while for an elastic ease the
  // same place holds the amplitude.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.08f);
  EXPECT_EQ(Evaluate(Ease::OutBack, 1), 1.f);
  // A larger overshoot swings further.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3), Evaluate(Ease::OutBack, 0.7f));
}
