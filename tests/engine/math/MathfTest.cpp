/*
 * Checks scalar maths: Mathf on floats and ints, RtMath for rounding and truncation, and
 * FlushToZeroIsOn for the processor's denormal mode. Rounding results are compared exactly, so a
 * change of precision or of tie handling shows up as a failure. Halves go to the even neighbour in
 * both rounding families, and integer conversions of NaN or out-of-range input give INT_MIN. The
 * denormal checks matter to Approximately, whose tolerance near zero is itself a denormal.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/text/Text.h"
#include "engine/math/scalar/FloatEnvironment.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/math/scalar/RtMath.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace eng {
namespace {

TEST(MathfRounding, RoundToIntSendsHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  // 0.49999997 and 8388609 catch a floor(x + 0.5) shortcut: in float arithmetic the sums round to
  // 1 and 8388610, each one too high.
  const Case cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},        {-2.5f, -2},     {42.5f, 42}, {43.5f, 44},
                        {-0.5f, 0}, {-1.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-3.7f, -4}, {8388609.f, 8388609}};
  for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  EXPECT_EQ(Mathf::Round(2.5f), 2.f);
  EXPECT_EQ(Mathf::Round(3.5f), 4.f);
  EXPECT_EQ(Mathf::Round(-0.5f), 0.f);
}

// Casting NaN or an out-of-range float to int is undefined in C++, so a plain cast could not
// promise these results.
TEST(MathfRounding, RoundToIntOfBadValuesIsDefined) {
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(-std::numeric_limits<float>::infinity()), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::quiet_NaN()), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(1e20f), INT_MIN);
}

TEST(MathfRounding, FloorAndCeilToInt) {
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.99f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
}

TEST(RtMathRound, HalvesToEvenWhateverTheMagnitude) {
  struct Case {
    double in, out;
  };
  // 4503599627370495.5 is the last double with a half before 2^52; of its two whole neighbours the
  // even one, 2^52 itself, wins.
  const Case cases[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {-2.5, -2},
                        {-3.5, -4},
                        {0.49999999999999994, 0},
                        {4503599627370495.5, 4503599627370496.0},
                        {1e300, 1e300},
                        {-0.0, -0.0}};
  for (const Case& c : cases) EXPECT_EQ(RtMath::Round(c.in), c.out) << c.in;
}

TEST(RtMathRound, DigitsOfAFloatWidenedToDouble) {
  // A fraction computed as a float, then rounded to one decimal.
  struct Case {
    int remote;
    float expected;
  };
  // 25 / 100 is exactly 0.25, a true half, and goes to 0.2. 0.35f widens to about 0.349999994, so
  // it goes down to 0.3; scaling it in float instead would round to 3.5 and end at 0.4.
  const Case cases[] = {{50, 0.5f}, {10, 0.1f}, {25, 0.2f}, {35, 0.3f}, {100, 1.0f}};
  for (const Case& c : cases) {
    float fraction = static_cast<float>(c.remote) / 100.f;
    EXPECT_EQ(static_cast<float>(RtMath::Round(static_cast<double>(fraction), 1)), c.expected) << c.remote;
  }
  // 1.255f lies just below 1.255 once widened.
  EXPECT_EQ(RtMath::Round(static_cast<double>(1.255f), 2), 1.25);
  EXPECT_EQ(RtMath::Round(0.125, 2), 0.12);
  EXPECT_EQ(RtMath::Round(0.375, 2), 0.38);
}

TEST(RtMathRound, HugeValuesAndBadDigitsAreReturnedAsGiven) {
  EXPECT_EQ(RtMath::Round(1e300, 15), 1e300);  // scaling would overflow
  EXPECT_EQ(RtMath::Round(-2e16, 3), -2e16);
  EXPECT_EQ(RtMath::Round(1.25, -1), 1.25);
  EXPECT_EQ(RtMath::Round(1.25, 16), 1.25);
}

TEST(RtMathTrunc, TowardZeroAndIntMinWhenOutOfRange) {
  struct Case {
    float in;
    int out;
  };
  // INT_MIN is both a legitimate result and the marker for bad input, so a caller cannot tell the
  // two apart from the return value.
  const Case cases[] = {{2.9f, 2},
                        {-2.9f, -2},
                        {-0.9f, 0},
                        {2147483520.f, 2147483520},  // largest float below 2^31
                        {-2147483648.f, INT_MIN},    // in range: exactly INT_MIN
                        {2147483648.f, INT_MIN},
                        {3e9f, INT_MIN},
                        {-3e9f, INT_MIN},
                        {std::numeric_limits<float>::infinity(), INT_MIN},
                        {std::numeric_limits<float>::quiet_NaN(), INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(RtMath::TruncToInt(c.in), c.out) << c.in;
}

TEST(GateArithmetic, FloatProductRoundsHalvesToEven) {
  const float multiplier = 1.5f;
  int rockVal = 3;
  EXPECT_EQ(Mathf::RoundToInt(multiplier * static_cast<float>(rockVal)), 4);
  rockVal = 5;
  EXPECT_EQ(Mathf::RoundToInt(multiplier * static_cast<float>(rockVal)), 8);
}

TEST(GateArithmetic, DivideFactorSteppedInFloatFlipsOnlyAtTheTwentyFirstStep) {
  float factor = 3.f;
  for (int step = 1; step <= 20; ++step) factor -= 0.1f;
  // Accumulated single-precision error keeps the factor just above 1.
  EXPECT_GT(factor, 1.f);
  // The label already reads /1 while the factor is still above 1, so a comparison with 1 and the
  // displayed text differ at step 20.
  EXPECT_EQ("/" + text::Float(static_cast<float>(RtMath::Round(static_cast<double>(factor), 1))), "/1");
  factor -= 0.1f;
  EXPECT_LE(factor, 1.f);
}

TEST(Mathf, ApproximatelyUsesRelativeAndDenormalTolerance) {
  EXPECT_TRUE(Mathf::Approximately(0.f, 1e-45f));
  EXPECT_TRUE(Mathf::Approximately(0.f, 8e-45f));  // below 8 * Epsilon
  EXPECT_FALSE(Mathf::Approximately(0.f, 1e-43f));
  EXPECT_TRUE(Mathf::Approximately(1.f, 1.0000001f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  // Epsilon * 8 is a denormal, so the tolerance near zero exists only while denormals are kept.
  EXPECT_EQ(std::fpclassify(Mathf::Epsilon * 8.f), FP_SUBNORMAL);
}

TEST(Mathf, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-2.f), -1.f);
  EXPECT_EQ(Mathf::Sign(3.f), 1.f);
}

TEST(Mathf, LerpClampsAndInverseLerp) {
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, 1.5f), 20.f);
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, -1.f), 10.f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.f, 20.f, 1.5f), 25.f);
  EXPECT_EQ(Mathf::InverseLerp(10.f, 20.f, 15.f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.f, 20.f, 30.f), 1.f);
  EXPECT_EQ(Mathf::InverseLerp(5.f, 5.f, 5.f), 0.f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp01(-0.25f), 0.f);
}

TEST(Mathf, MoveTowardsLandsExactlyOnTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0.3f, 1.f, 0.7f), 1.f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(1.f, -1.f, 0.5f), 0.5f);
}

TEST(Mathf, AnglesWrap) {
  struct Case {
    float cur, target, delta;
  };
  // Differences wrap into (-180, 180]: 350 - 10 is 340 and becomes -20, and 540 becomes 180 rather
  // than -180.
  const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {-30, 30, 60}, {90, -270, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.cur, c.target), c.delta) << c.cur << " " << c.target;
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.f, 360.f), 10.f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30.f, 360.f), 330.f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.f, 2.f), 1.f);
  // The answer continues from the start angle, 350 + 20 * 0.5, and is not wrapped back to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 600; ++i) {
    // v is passed by reference and carries the velocity from one step to the next, so it must
    // persist across the loop. The 600 steps cover 10 s.
    x = Mathf::SmoothDamp(x, 10.f, v, 0.3f, 1.f / 60);
    ASSERT_LE(x, 10.f);
  }
  EXPECT_NEAR(x, 10.f, 1e-3f);
}

TEST(FloatEnvironment, DenormalsAreKept) { EXPECT_FALSE(FlushToZeroIsOn()); }

#if defined(__SSE__)
TEST(FloatEnvironment, DetectsFlushToZeroAndDenormalsAreZero) {
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(saved | 0x8000u);  // flush-to-zero
  const bool ftz = FlushToZeroIsOn();
  // Built from saved, not from the current register, so flush-to-zero is off again and each bit is
  // detected alone.
  _mm_setcsr(saved | 0x0040u);  // denormals-are-zero
  const bool daz = FlushToZeroIsOn();
  // The register is restored before the expectations run, so the altered float mode does not leak
  // into gtest or later tests.
  _mm_setcsr(saved);
  EXPECT_TRUE(ftz);
  EXPECT_TRUE(daz);
  EXPECT_FALSE(FlushToZeroIsOn());
}
#endif

}  // namespace
}  // namespace eng
