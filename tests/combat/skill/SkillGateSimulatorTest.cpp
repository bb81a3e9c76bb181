// The gate simulation of the skill score: applying a gate to the simulated
// stack as the live gates do, the best end-of-run utility over the remaining
// rows, the predicted best gate with its tie-break, and the remembered search
// checked bit for bit against the exhaustive one on many random levels.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "combat/skill/SkillGateSimulator.h"
#include "engine/testing/World.h"
#include "run/level/GateArithmetic.h"
#include "tests/support/FloatBits.h"
#include "tests/support/RandomGateLevels.h"

namespace {
using A = ringvalues::action;
using F = ringvalues::Func;
using test_support::FloatBits;
using Utility = SkillLayerConfig::UtilitySettings;

// Raw and applied numbers are set alike, as for a gate that nothing has modified. Add and subtract
// gates use the value, multiply and divide gates the factor, so each case fills in the one its
// action reads.
GateRuntimeSnapshot Gate(A action, F variation, int value, float factor = 1) {
  GateRuntimeSnapshot g;
  g.Action = action;
  g.Variation = variation;
  g.RawValue = g.AppliedAddValue = value;
  g.RawExtraValue = g.AppliedExtraValue = factor;
  return g;
}

// Every field not set here keeps its default, so the power of such a state is simply level x bombs
// until a test sets ProgSet.
SkillSimState State(int level, int bombs) {
  SkillSimState s;
  s.CurrentLevel = level;
  s.SpawnCount = bombs;
  return s;
}

// A multiply option's factor is split into its whole part and its decimals: Value 1 with DeciVal
// 0.5 stands for X1.5.
ringvalues Option(A action, F variation, int value, float deci = 0) {
  ringvalues v;
  v.Action = action;
  v.variations = variation;
  v.Value = value;
  v.DeciVal = deci;
  return v;
}

// A level record of the given rows (a level record is an engine object and
// needs the world).
struct SkillPredictionTest : ::testing::Test {
  eng::testing::World world;
  // Members are built in the order they are declared and destroyed in reverse, so the record is
  // made after the world and gone before it. Swapping the two lines would break that.
  std::unique_ptr<levelmanager> level = std::make_unique<levelmanager>();
  // Replaces all rows of the one record the fixture owns. The returned pointer stays the same from
  // call to call, so an earlier result shows the new rows after the next call.
  levelmanager* Rows(std::vector<std::vector<ringvalues>> rows) {
    level->rings.clear();
    for (auto& options : rows) {
      ringsaction row;
      row.count = std::move(options);
      level->rings.push_back(std::move(row));
    }
    return level.get();
  }
};
}  // namespace

TEST(SkillGateSimulatorTest, GatesChangeTheSimulatedStackAsTheLiveGatesDo) {
  struct Case {
    const char* what;
    SkillSimState start;
    GateRuntimeSnapshot gate;
    int level, bombs, fireRate, firePower;
  };
  // The four gun fields have different values so that a gate reading the wrong one shows up. The
  // X2 fire power gate works on the range of 3, giving 6 - 3 = 3 more damage and 5 + 3 = 8;
  // working on the damage itself would give 10.
  SkillSimState gun = State(4, 10);
  gun.FireRateLevel = 2;
  gun.FireRangeLevel = 3;
  gun.FirePowerDamage = 5;
  // A multiply gate adds the rounded product less the base, and a divide gate removes the base
  // less the rounded quotient. X2 on 0 bombs takes 1 as the base and adds 2 - 1 = 1. Dividing 1
  // bomb by 2 gives 0.5, which rounds to even 0, so the whole bomb is removed.
  for (const Case& c : {
           Case{"add 5 bombs", State(4, 10), Gate(A::add, F::Count, 5), 4, 15, 0, 0},
           Case{"add with a negative applied value adds nothing", State(4, 10), Gate(A::add, F::Levels, -7), 4, 10, 0,
                0},
           Case{"sub 3 levels", State(4, 10), Gate(A::sub, F::Levels, 3), 1, 10, 0, 0},
           Case{"sub never goes below 0", State(4, 10), Gate(A::sub, F::Levels, 9), 0, 10, 0, 0},
           Case{"sub with a negative raw value removes nothing", State(4, 10), Gate(A::sub, F::Count, -3), 4, 10, 0, 0},
           Case{"X1.5 on level 7 adds 3.5 rounded to even 4", State(7, 1), Gate(A::multiply, F::Levels, 0, 1.5f), 11, 1,
                0, 0},
           Case{"X1.5 on level 5 adds 2.5 rounded to even 2", State(5, 1), Gate(A::multiply, F::Levels, 0, 1.5f), 7, 1,
                0, 0},
           Case{"X0.5 gives a negative amount, floored to 0", State(4, 10), Gate(A::multiply, F::Count, 0, 0.5f), 4, 10,
                0, 0},
           Case{"X2 on 0 bombs works on 1", State(4, 0), Gate(A::multiply, F::Count, 0, 2.f), 4, 1, 0, 0},
           Case{"/2 on 10 bombs removes 5", State(4, 10), Gate(A::divide, F::Count, 0, 2.f), 4, 5, 0, 0},
           Case{"/2 on 1 bomb removes 1 - 0", State(4, 1), Gate(A::divide, F::Count, 0, 2.f), 4, 0, 0, 0},
           Case{"a divisor rounding to 0.0 removes nothing", State(4, 10), Gate(A::divide, F::Count, 0, 0.04f), 4, 10,
                0, 0},
           Case{"fire rate add", gun, Gate(A::add, F::FireRate, 2), 4, 10, 4, 5},
           Case{"fire power reads the fire range and changes the damage", gun, Gate(A::multiply, F::FirePower, 0, 2.f),
                4, 10, 2, 8},
           Case{"a fuel gate leaves the state unchanged", State(4, 10), Gate(A::sub, F::Fuel, 50), 4, 10, 0, 0},
           Case{"sums hold at the int range", State(INT_MAX - 1, 1), Gate(A::add, F::Levels, 10), INT_MAX, 1, 0, 0},
           Case{"products hold at the int range", State(INT_MAX - 1, 1), Gate(A::multiply, F::Levels, 0, 3.f), INT_MAX,
                1, 0, 0},
       }) {
    // The gate changes the state in place, so it works on a copy and the case keeps its start
    // values.
    SkillSimState s = c.start;
    SkillGateSimulator::ApplyGate(s, c.gate);
    EXPECT_EQ(s.CurrentLevel, c.level) << c.what;
    EXPECT_EQ(s.SpawnCount, c.bombs) << c.what;
    // A case with 0 in both gun columns leaves the gun fields unchecked. A new case that expects
    // both to be 0 would need another way to say so.
    if (c.fireRate || c.firePower) {
      EXPECT_EQ(s.FireRateLevel, c.fireRate) << c.what;
      EXPECT_EQ(s.FirePowerDamage, c.firePower) << c.what;
      EXPECT_EQ(s.FireRangeLevel, 3) << c.what;
    }
  }
}

TEST(SkillGateSimulatorTest, PowerAndUtilityFollowTheStackAndTheWeights) {
  SkillSimState s = State(12, 5);
  EXPECT_EQ(s.ComputePower(), 60.f) << "level x bombs";
  s.ProgSet = true;
  s.RocketStartPower = 10;
  // With ProgSet the level counts once and each bomb brings the start power: 12 + 5 x 10 = 62,
  // against 12 x 5 = 60 without it.
  EXPECT_EQ(s.ComputePower(), 62.f) << "level + bombs x start power";
  EXPECT_EQ(State(INT_MAX, 3).ComputePower(), static_cast<float>(INT_MAX)) << "saturates instead of overflowing";
  EXPECT_EQ(GateArithmetic::StackPower(-INT_MAX, 3, 0, false), INT_MIN);

  s.FireRateLevel = 4;
  s.FirePowerDamage = 7;
  EXPECT_EQ(SkillGateSimulator::ComputeUtility(s, nullptr), 62.f) << "no settings: the power";
  const Utility defaults;
  // Fire rate 4 and fire power 7 are already set here, so an unchanged 62 shows that their default
  // weights are 0 and the power's is 1.
  EXPECT_EQ(SkillGateSimulator::ComputeUtility(s, &defaults), 62.f) << "the default weights read only the power";
  Utility weighted;
  weighted.FinalPowerWeight = 0.5f;
  weighted.FireRateWeight = 2;
  weighted.FirePowerWeight = 3;
  // The three parts are 62 x 0.5 = 31, 4 x 2 = 8 and 7 x 3 = 21, which makes 60.
  EXPECT_EQ(SkillGateSimulator::ComputeUtility(s, &weighted), 31.f + 8.f + 21.f);
}

// Weighted values that overflow the float range: one infinity is kept, two
// opposite ones are summed without overflow rather than giving NaN.
TEST(SkillGateSimulatorTest, UtilityWithWeightsAtTheEndOfTheFloatRangeIsNeverNaN) {
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  struct Case {
    float powerWeight, rateWeight, firePowerWeight;
    int level, bombs, rate, damage;
    float expected;
  };
  // The float range ends near 3.4e38, so 3e38 x 10 is infinite on its own. Where two parts are
  // infinite with opposite signs, the result comes from their true sizes: three times the maximum
  // less twice the maximum is the maximum again. In the row of ones each part fits, so plain float
  // addition from left to right passes the range and stays infinite.
  const Case cases[] = {
      {3e38f, -3e38f, 0, 10, 1, 10, 0, 0.f},     // +inf and -inf of equal size: 0
      {3e38f, -3e38f, 0, 20, 1, 10, 0, inf},     // 6e39 - 3e39 is beyond the range
      {3e38f, -3e38f, 0, 10, 1, 20, 0, -inf},    // and below it
      {big, -big, 0, 3, 1, 2, 0, big},           // the sum is back in range
      {3e38f, 0, -3e38f, 10, 1, 0, 10, 0.f},     // the fire power as the second infinity
      {3e38f, 3e38f, -3e38f, 1, 1, 1, 1, inf},   // a float sum past the range then back: +inf, not NaN
      {3e38f, -3e38f, 0, 1, 1, 1, 0, 0.f},       // nothing overflows: the float sum
      {3e38f, -3e38f, 0, 0, 5, 10, 0, -inf},     // one infinity alone stays
      {-3e38f, 3e38f, 0, 10, 10, 1000, 0, inf},  // -3e40 + 3e41: the larger infinity's sign
  };
  for (const Case& c : cases) {
    Utility u;
    u.FinalPowerWeight = c.powerWeight;
    u.FireRateWeight = c.rateWeight;
    u.FirePowerWeight = c.firePowerWeight;
    SkillSimState s = State(c.level, c.bombs);
    s.FireRateLevel = c.rate;
    s.FirePowerDamage = c.damage;
    const float got = SkillGateSimulator::ComputeUtility(s, &u);
    EXPECT_FALSE(std::isnan(got)) << c.level << " " << c.rate << " " << c.damage;
    // Comparing bits is stricter than comparing values: the expected 0 has to be +0, since -0
    // would equal it as a float but not in its bits.
    EXPECT_EQ(FloatBits::Of(got), FloatBits::Of(c.expected))
        << c.powerWeight << " x " << c.level * c.bombs << " + " << c.rateWeight << " x " << c.rate << " + "
        << c.firePowerWeight << " x " << c.damage << ": " << got;
  }
}

TEST(SkillGateSimulatorTest, DesignSnapshotsAreTheGatesAsTheyWillStand) {
  // The multiplier touches only the applied value. The raw value stays 3, so a snapshot still
  // shows what the level record says.
  const GateRuntimeSnapshot add = SkillGateSimulator::BuildDesignSnapshot(Option(A::add, F::Levels, 3), 4, 1.5f);
  EXPECT_EQ(add.GateName, "DesignGate");
  EXPECT_EQ(add.GateInstanceId, 0);
  EXPECT_EQ(add.RingIndex, 4);
  EXPECT_EQ(add.Phase, SkillPhase::BombDrop);
  EXPECT_EQ(add.RawValue, 3);
  EXPECT_EQ(add.AppliedAddValue, 4) << "3 x 1.5 = 4.5 rounds to even";

  // Whole part and decimals join to 1.5, and the multiplier raises that to 1.5 x 1.5 = 2.25.
  // Rounding a half to even at one decimal gives 2.2, where rounding up would give 2.3.
  const GateRuntimeSnapshot mul =
      SkillGateSimulator::BuildDesignSnapshot(Option(A::multiply, F::Count, 1, 0.5f), 0, 1.5f);
  EXPECT_EQ(mul.RawExtraValue, 1.5f);
  EXPECT_EQ(mul.AppliedExtraValue, 2.2f) << "the factor the live gate shows: 2.25 to one decimal, halves to even";

  // The option carries decimals of 0.5, which a divide gate ignores: the factor is 2 and not 2.5.
  const GateRuntimeSnapshot div = SkillGateSimulator::BuildDesignSnapshot(Option(A::divide, F::Count, 2, 0.5f), 0, 1);
  EXPECT_EQ(div.RawExtraValue, 2.f) << "a divide gate's factor is its whole value";

  // An option with neither whole part nor decimals would be a factor of 0. It becomes 1, so the
  // gate changes nothing.
  const GateRuntimeSnapshot zero = SkillGateSimulator::BuildDesignSnapshot(Option(A::multiply, F::Count, 0), 0, 1);
  EXPECT_EQ(zero.RawExtraValue, 1.f);
  EXPECT_EQ(zero.AppliedExtraValue, 1.f);
}

TEST_F(SkillPredictionTest, ThePredictionKeepsTheFirstOfEqualCandidates) {
  struct Case {
    const char* what;
    std::vector<std::vector<ringvalues>> rows;
    std::vector<GateRuntimeSnapshot> candidates;
    float epsilon;
    int best;
    std::vector<float> utilities;
  };
  const GateRuntimeSnapshot plus5 = Gate(A::add, F::Levels, 5), plus10 = Gate(A::add, F::Levels, 10);
  const GateRuntimeSnapshot fuel = Gate(A::add, F::Fuel, 30), minus2 = Gate(A::sub, F::Count, 2);
  // All cases start at level 10 with 4 bombs. In the last one the next row offers X3 bombs or +50
  // levels. After +5 levels these give 15 x 12 = 180 or 65 x 4 = 260; after +2 bombs, 10 x 18 =
  // 180 or 60 x 6 = 360. The second candidate wins, although at once it is worth no more than the
  // first: 60 each.
  for (const Case& c : {
           Case{"no rows after the current one: each candidate's own state",
                {{}},
                {plus5, plus10},
                0.0001f,
                1,
                {(10 + 5) * 4.f, (10 + 10) * 4.f}},
           Case{"equal candidates: the first wins", {{}}, {plus5, plus5}, 0.0001f, 0, {60.f, 60.f}},
           Case{"a fuel gate keeps the state and can be the best", {{}}, {minus2, fuel}, 0.0001f, 1, {20.f, 40.f}},
           Case{"later rows: the best combination counts",
                {{}, {Option(A::multiply, F::Count, 3), Option(A::add, F::Levels, 50)}},
                {plus5, Gate(A::add, F::Count, 2)},
                0.0001f,
                1,
                {65 * 4.f, 60 * 6.f}},
       }) {
    levelmanager* l = Rows(c.rows);
    Utility u;
    u.TieBreakEpsilon = c.epsilon;
    std::vector<float> utilities;
    EXPECT_EQ(SkillGateSimulator::PredictBestGateToEndOfRun(State(10, 4), l, 0, c.candidates, &u, 1, utilities), c.best)
        << c.what;
    // The utilities are compared exactly. They are small whole numbers that a float holds without
    // rounding.
    EXPECT_EQ(utilities, c.utilities) << c.what;
  }

  // Better by less than the epsilon: the earlier candidate stays.
  Utility tiny;
  tiny.FinalPowerWeight = 0.00001f;  // utilities 0.0006 and 0.00065
  std::vector<float> utilities;
  EXPECT_EQ(
      SkillGateSimulator::PredictBestGateToEndOfRun(
          State(10, 4), Rows({{}}), 0, {Gate(A::add, F::Levels, 5), Gate(A::add, F::Levels, 6)}, &tiny, 1, utilities),
      0);
  ASSERT_EQ(utilities.size(), 2u);
  // The powers are 15 x 4 = 60 and 16 x 4 = 64, so at a weight of 0.00001 the candidates lie
  // 0.00004 apart. The tolerance only absorbs float rounding.
  EXPECT_NEAR(utilities[1] - utilities[0], 0.00004f, 1e-6f);
  // Ten times the weight widens the gap from 0.00004 to 0.0004 while the epsilon keeps its
  // default. The changed answer therefore comes from crossing the epsilon and not from the order
  // of the candidates.
  tiny.FinalPowerWeight = 0.0001f;  // now better by 0.0004
  EXPECT_EQ(
      SkillGateSimulator::PredictBestGateToEndOfRun(
          State(10, 4), Rows({{}}), 0, {Gate(A::add, F::Levels, 5), Gate(A::add, F::Levels, 6)}, &tiny, 1, utilities),
      1);

  // With no candidates there is no index to give, so the answer is -1. The vector still holds the
  // two utilities of the call before and has to come back empty, not merely untouched.
  EXPECT_EQ(SkillGateSimulator::PredictBestGateToEndOfRun(State(10, 4), Rows({{}}), 0, {}, &tiny, 1, utilities), -1);
  EXPECT_TRUE(utilities.empty());
  EXPECT_EQ(SkillGateSimulator::PredictBestUtilityFromRingIndex(State(3, 4), nullptr, 0, nullptr, 1), 12.f)
      << "no level record: the state's own utility";
}

// The remembered search and the exhaustive one give the same utilities, bit
// for bit, and the same gate, over many random levels, start states,
// multipliers and weights (among them weights under which a better state can
// score lower, where no state may be passed over).
TEST_F(SkillPredictionTest, TheRememberedSearchMatchesTheExhaustiveOneBitForBit) {
  // The seed is fixed, so every run draws the same sequence and a failure comes back at the trial
  // number in its message. An added or removed draw shifts all the trials after it.
  std::mt19937 rng(20261226);
  const auto pick = [&](int lo, int hi) { return testsupport::Pick(rng, lo, hi); };
  // The first set keeps the defaults. Negative weights make a stronger state score lower, so a
  // search that drops states beaten in every field would lose the best one there.
  std::vector<Utility> weights(6);
  weights[1].FireRateWeight = 2;
  weights[1].FirePowerWeight = 0.5f;
  weights[2].FinalPowerWeight = -1;
  weights[3].FireRateWeight = -3;
  weights[3].FirePowerWeight = 1;
  weights[4].TieBreakEpsilon = 0;
  weights[5].FireRateWeight = 1e25f;  // beyond what the sweep of unbeaten states takes
  int compared = 0;
  for (int trial = 0; trial < 700; ++trial) {
    const int options = pick(1, 3);
    // The exhaustive search tries every path through the rows, and their number grows as options
    // to the power of rows. The limits keep it to about 3^9 = 19683 or 2^13 = 8192 paths per start
    // state.
    const int rows = options == 3 ? pick(1, 9) : pick(1, 13);
    level->rings = testsupport::RandomGateRows(static_cast<std::uint32_t>(trial), rows, options, true);
    SkillSimState start;
    // Every 17th trial pushes the level below 0, every 19th the bombs and every 13th the start
    // power. The periods differ, so these odd states meet ordinary values as well as each other.
    start.CurrentLevel = pick(0, 40) - (trial % 17 == 0 ? 50 : 0);
    start.SpawnCount = pick(0, 12) - (trial % 19 == 0 ? 20 : 0);
    start.FireRateLevel = pick(-2, 5);
    start.FireRangeLevel = pick(-1, 6);
    start.FirePowerDamage = pick(-3, 8);
    start.RocketStartPower = pick(0, 20) - (trial % 13 == 0 ? 25 : 0);
    start.ProgSet = pick(0, 1) == 1;
    // The range runs from -1, before the first row, to the last row, after which nothing remains
    // to be searched.
    const int current = pick(-1, rows - 1);
    const float m = pick(0, 3) == 0 ? 1.5f : 1.f;
    std::vector<GateRuntimeSnapshot> candidates;
    for (int k = pick(1, 3); k > 0; --k) {
      GateRuntimeSnapshot g = SkillGateSimulator::BuildDesignSnapshot(testsupport::RandomGate(rng), current, m);
      g.UpgradeCount = pick(0, 6);
      candidates.push_back(g);
    }
    // The remainder of 7 runs through the six weight sets and then passes no settings at all, so
    // each of the seven variants gets 100 of the 700 trials.
    const Utility* utility = trial % 7 == 6 ? nullptr : &weights[static_cast<std::size_t>(trial % 7)];

    std::vector<float> fast, reference;
    const int fastBest =
        SkillGateSimulator::PredictBestGateToEndOfRun(start, level.get(), current, candidates, utility, m, fast);
    const int referenceBest = SkillGateSimulator::ExhaustiveBestGateToEndOfRun(start, level.get(), current, candidates,
                                                                               utility, m, reference);
    ASSERT_EQ(fastBest, referenceBest) << "trial " << trial;
    // Equal sizes are asserted first because the loop below indexes both vectors by the size of
    // one.
    ASSERT_EQ(fast.size(), reference.size()) << "trial " << trial;
    for (std::size_t i = 0; i < fast.size(); ++i)
      ASSERT_EQ(FloatBits::Of(fast[i]), FloatBits::Of(reference[i]))
          << "trial " << trial << " candidate " << i << ": " << fast[i] << " vs " << reference[i];
    // This start goes from -1 up to one past the last row, so the search is also asked to begin
    // where no row is left.
    const int from = pick(-1, rows);
    ASSERT_EQ(
        FloatBits::Of(SkillGateSimulator::PredictBestUtilityFromRingIndex(start, level.get(), from, utility, m)),
        FloatBits::Of(SkillGateSimulator::ExhaustiveBestUtilityFromRingIndex(start, level.get(), from, utility, m)))
        << "trial " << trial;
    ++compared;
  }
  EXPECT_EQ(compared, 700);
}

// Weights so large that the weighted values overflow, in both directions:
// the prediction still gives the exhaustive search's utilities and gate, and
// no utility is NaN.
TEST_F(SkillPredictionTest, WeightsPastTheFloatRangeGiveTheExhaustiveResult) {
  const float big = std::numeric_limits<float>::max();
  struct Weights {
    float power, rate, firePower;
  };
  // Most of these rows set overflowing parts of opposite sign against each other. The last one
  // cannot overflow: even the largest int, about 2.1e9, times 1e25 is only 2.1e34. It makes sure
  // that finite utilities occur as well.
  const Weights table[] = {
      {3e38f, -3e38f, 0},     {-3e38f, 3e38f, 0}, {3e38f, 0, -3e38f},
      {1e30f, -1e37f, 1e37f}, {big, -big, big},   {1e21f, 1e25f, -1e25f},
  };
  std::mt19937 rng(20261227);
  const auto pick = [&](int lo, int hi) { return testsupport::Pick(rng, lo, hi); };
  // Each compared candidate is counted by whether its utility is infinite. Without these counts
  // the test could pass with utilities of one kind only and leave the other unchecked.
  int infinite = 0, finite = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const Weights& w = table[static_cast<std::size_t>(trial) % std::size(table)];
    Utility utility;
    utility.FinalPowerWeight = w.power;
    utility.FireRateWeight = w.rate;
    utility.FirePowerWeight = w.firePower;
    const int options = pick(1, 3);
    const int rows = options == 3 ? pick(1, 8) : pick(1, 12);
    // The offset gives seeds 5000 to 5299, apart from the 0 to 699 of the test above, so the two
    // tests work on levels from different seeds.
    level->rings = testsupport::RandomGateRows(static_cast<std::uint32_t>(trial) + 5000u, rows, options, true);
    SkillSimState start;
    start.CurrentLevel = pick(0, 40);
    start.SpawnCount = pick(0, 12);
    start.FireRateLevel = pick(0, 12);
    start.FireRangeLevel = pick(0, 6);
    start.FirePowerDamage = pick(0, 12);
    start.RocketStartPower = pick(0, 20);
    start.ProgSet = pick(0, 1) == 1;
    std::vector<GateRuntimeSnapshot> candidates;
    for (int k = pick(1, 3); k > 0; --k)
      candidates.push_back(SkillGateSimulator::BuildDesignSnapshot(testsupport::RandomGate(rng), 0, 1.f));

    std::vector<float> fast, reference;
    // A current row of -1 leaves every row of the level ahead of the candidates, which gives the
    // values the longest way to grow past the float range.
    const int fastBest =
        SkillGateSimulator::PredictBestGateToEndOfRun(start, level.get(), -1, candidates, &utility, 1.f, fast);
    const int referenceBest =
        SkillGateSimulator::ExhaustiveBestGateToEndOfRun(start, level.get(), -1, candidates, &utility, 1.f, reference);
    ASSERT_EQ(fastBest, referenceBest) << "trial " << trial;
    ASSERT_EQ(fast.size(), reference.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
      // NaN is ruled out before the bits are compared, since two NaNs with the same bits would
      // pass that comparison.
      ASSERT_FALSE(std::isnan(fast[i])) << "trial " << trial;
      ASSERT_EQ(FloatBits::Of(fast[i]), FloatBits::Of(reference[i]))
          << "trial " << trial << " candidate " << i << ": " << fast[i] << " vs " << reference[i];
      (std::isinf(fast[i]) ? infinite : finite) += 1;
    }
  }
  EXPECT_GT(infinite, 50) << "the weights reach past the float range";
  EXPECT_GT(finite, 50) << "and some sums come back into it";
}
