/*
 * Checks the static Random functions with the built-in generator and with a ScriptedRandom in its
 * place. Random::Use selects the source, and ScriptedRandom hands out queued 32-bit words in
 * order, then falls back to its own seeded generator. A test can thus queue the word for a wanted
 * result, make the draw, and see from pending and the draw counters what was used. The selected
 * source is shared state, so the fixture puts the built-in one back after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/math/random/Random.h"
#include "engine/math/random/ScriptedRandom.h"

namespace eng {
namespace {

class RandomTest : public testing::Test {
 protected:
  // Random refers to the installed source by address, so it has to be dropped before the scripted
  // member is destroyed with the fixture.
  void TearDown() override { Random::Use(nullptr); }
  ScriptedRandom scripted;
};

TEST_F(RandomTest, IntRangeNeverYieldsTheExclusiveEnd) {
  // The fixed seed makes the counts repeatable. Each value is expected 10000 times with a standard
  // deviation of about 100, so the margin of 600 is wide.
  Random::InitState(12345);
  std::vector<int> seen(101, 0);
  for (int i = 0; i < 1000000; ++i) {
    int v = Random::Range(0, 100);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 100);
    seen[static_cast<size_t>(v)]++;
  }
  EXPECT_EQ(seen[100], 0);
  // Roughly uniform: every value near 10000 draws.
  for (int v = 0; v < 100; ++v) EXPECT_NEAR(seen[static_cast<size_t>(v)], 10000, 600) << v;
}

TEST_F(RandomTest, EqualBoundsGiveThatValueAndDrawNothing) {
  Random::Use(&scripted);
  scripted.Queue(7);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  // The queued word is still there: an empty range must not consume a draw, or later results would
  // shift.
  EXPECT_EQ(scripted.pending(), 1);
}

TEST_F(RandomTest, IntRangeMapsWordsAsDocumented) {
  Random::Use(&scripted);
  struct Case {
    int a, b;
    uint32_t word;
    int result;
  };
  // Ascending ranges give a + word % (b - a), as in -3 + 5 % 6 = 2; reversed ones give a - word %
  // (a - b), as in 10 - 4 % 5 = 6. The last two rows span 2^32 - 1, more than int can hold, so the
  // span cannot be computed in int.
  const Case cases[] = {{0, 100, 0, 0},
                        {0, 100, 99, 99},
                        {0, 100, 100, 0},
                        {-3, 3, 5, 2},
                        {10, 5, 0, 10},
                        {10, 5, 4, 6},
                        {10, 5, 5, 10},                                // reversed: (5, 10]
                        {INT_MIN, INT_MAX, 0xFFFFFFFEu, INT_MAX - 1},  // full span, no overflow
                        {INT_MAX, INT_MIN, 0xFFFFFFFEu, INT_MIN + 1}};
  for (const Case& c : cases) {
    scripted.Queue(c.word);
    EXPECT_EQ(Random::Range(c.a, c.b), c.result) << c.a << " " << c.b << " " << c.word;
  }
}

TEST_F(RandomTest, FloatRangeAndValueReachBothEnds) {
  Random::Use(&scripted);
  scripted.Queue(0);
  // The word of all ones maps to the far bound itself, so float ranges include both ends, unlike
  // int ranges.
  scripted.Queue(0xFFFFFFFFu);
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
  scripted.Queue(0);
  scripted.Queue(0xFFFFFFFFu);
  EXPECT_EQ(Random::value(), 0.f);
  EXPECT_EQ(Random::value(), 1.f);
  scripted.Queue(0xFFFFFFFFu);
  EXPECT_EQ(Random::Range(3.f, -2.f), -2.f);  // reversed bounds
}

TEST_F(RandomTest, ScriptedHelpersQueueTheWordForAWantedResult) {
  Random::Use(&scripted);
  ASSERT_TRUE(scripted.QueueRange(0, 10, 7));
  EXPECT_EQ(Random::Range(0, 10), 7);
  ASSERT_TRUE(scripted.QueueRange(10, 0, 3));
  EXPECT_EQ(Random::Range(10, 0), 3);
  EXPECT_FALSE(scripted.QueueRange(0, 10, 10));
  EXPECT_FALSE(scripted.QueueRange(10, 0, 0));
  // This succeeds without leaving a word in the queue, since Range(4, 4) would draw none; pending
  // stays at 0.
  EXPECT_TRUE(scripted.QueueRange(4, 4, 4));
  EXPECT_EQ(scripted.pending(), 0);

  struct FloatCase {
    float a, b, r;
  };
  const FloatCase floats[] = {
      {-3.5f, 2.25f, 1.f}, {0.f, 1.f, 0.3f}, {5.f, -5.f, -1.25f}, {0.1f, 0.7f, 0.7f}, {-60.f, 60.f, 59.99f}};
  for (const FloatCase& c : floats) {
    ASSERT_TRUE(scripted.QueueRange(c.a, c.b, c.r));
    EXPECT_EQ(Random::Range(c.a, c.b), c.r) << c.a << " " << c.b << " " << c.r;
  }
  EXPECT_FALSE(scripted.QueueRange(0.f, 1.f, 1.5f));

  const float values[] = {0.f, 1.f, 0.3f, 0.5f, 0.0039063f, 0.99999994f};
  for (float v : values) {
    ASSERT_TRUE(scripted.QueueValue(v));
    EXPECT_EQ(Random::value(), v) << v;
  }
  ASSERT_TRUE(scripted.QueueValue(1e-6f));
  EXPECT_NEAR(Random::value(), 1e-6f, 2.4e-10f);
  EXPECT_FALSE(scripted.QueueValue(-0.1f));
  EXPECT_EQ(scripted.unscriptedDraws(), 0);
}

TEST_F(RandomTest, ScriptedFallsBackToASeededGeneratorAndCounts) {
  Random::Use(&scripted);
  ScriptedRandom twin;
  int a = Random::Range(0, 1000);
  Random::Use(&twin);
  int b = Random::Range(0, 1000);
  EXPECT_EQ(a, b);
  EXPECT_EQ(scripted.unscriptedDraws(), 1);
  EXPECT_EQ(scripted.scriptedDraws(), 0);
}

TEST_F(RandomTest, InitStateMakesSequencesRepeat) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 16; ++i) v.push_back(Random::Range(0, 1 << 30));
    return v;
  };
  Random::InitState(42);
  auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, UseNullRestoresTheBuiltInGenerator) {
  Random::Use(&scripted);
  EXPECT_EQ(&Random::current(), &scripted);
  Random::Use(nullptr);
  EXPECT_NE(&Random::current(), &scripted);
  Random::Range(0, 5);
  EXPECT_EQ(scripted.unscriptedDraws() + scripted.scriptedDraws(), 0);
}

TEST_F(RandomTest, RotationsAreUnitAndSpreadEvenly) {
  Random::InitState(7);
  Vec3 sum;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Quat q = Random::rotation();
    ASSERT_NEAR(Quat::Dot(q, q), 1.f, 1e-5f);
    // A sum of n independent unit vectors grows like sqrt(n), so the mean is about 1 / sqrt(20000)
    // = 0.007 long, well under the limit of 0.03.
    sum += q * Vec3::forward;
  }
  // The mean direction of uniformly rotated vectors is near zero.
  EXPECT_LT((sum / static_cast<float>(n)).magnitude(), 0.03f);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0001f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
  }
}

}  // namespace
}  // namespace eng
