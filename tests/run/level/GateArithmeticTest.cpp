// The numbers of the gates: what they show, how shooting steps them and what
// they apply, with the rounding rules of the run (32-bit float products,
// halves to even, one-decimal factors, truncated quotients).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/scalar/RtMath.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/level/GateArithmetic.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"
#include "tests/support/LogCapture.h"

using namespace eng;

// Checks gate numbers at two levels. Tables of inputs and wanted results go first through the
// plain arithmetic functions, covering amounts, stack power, factor texts and conversion to int.
// Then gates loaded into a test world are set up with SetMethod, stepped with AddValue and judged
// by the text they show. The last test feeds a multiplier in through remote values and follows it
// to the gate's value and the log.
TEST(GateArithmeticTest, AppliedAmountsFollowTheRoundingRules) {
  struct Case {
    const char* what;
    int got, want;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // MultiplyAmount gives what is added, and it is the added part that gets rounded: X1.5 on 7 adds
  // 7 x 0.5 = 3.5, so 4, whereas rounding the product 10.5 to 10 first would add 3. DivideAmount
  // gives what is removed: 10 / 2.9 = 3.448 is cut to 3, so 7 go. Factors below 1 would turn
  // either amount negative and are held at 0.
  for (Case c : {
           Case{"M 1.5 on +3 rounds 4.5 to even 4", GateArithmetic::ScaledAdd(3, 1.5f), 4},
           Case{"M 1.5 on +5 rounds 7.5 to 8", GateArithmetic::ScaledAdd(5, 1.5f), 8},
           Case{"no multiplier keeps the value", GateArithmetic::ScaledAdd(5, std::nullopt), 5},
           Case{"X1.5 on power 7 adds 3.5 rounded to 4", GateArithmetic::MultiplyAmount(1.5f, 7), 4},
           Case{"X1.5 on power 5 adds 2.5 rounded to 2", GateArithmetic::MultiplyAmount(1.5f, 5), 2},
           Case{"X2 on 1 bomb works on 1", GateArithmetic::MultiplyAmount(2.f, 1), 1},
           Case{"X2 on 2 bombs works on 2", GateArithmetic::MultiplyAmount(2.f, 2), 2},
           Case{"X2 on 0 bombs works on 1", GateArithmetic::MultiplyAmount(2.f, 0), 1},
           Case{"X3 on 2 bombs adds 4", GateArithmetic::MultiplyAmount(3.f, 2), 4},
           Case{"X2 on a negative base works on 1", GateArithmetic::MultiplyAmount(2.f, -4), 1},
           Case{"X0.5 never decreases", GateArithmetic::MultiplyAmount(0.5f, 10), 0},
           Case{"X with a NaN factor adds nothing", GateArithmetic::MultiplyAmount(nan, 10), 0},
           Case{"/2 on 5 bombs removes 5 - trunc(2.5)", *GateArithmetic::DivideAmount(2.f, 5), 3},
           Case{"/2 on 1 bomb removes 1 - trunc(0.5)", *GateArithmetic::DivideAmount(2.f, 1), 1},
           Case{"/0.5 never increases", *GateArithmetic::DivideAmount(0.5f, 10), 0},
           Case{"/2.9 on 10: 10 - trunc(3.448)", *GateArithmetic::DivideAmount(2.9f, 10), 7},
           Case{"/1.5 on 7: 7 - trunc(4.667)", *GateArithmetic::DivideAmount(1.5f, 7), 3},
           Case{"/2 on 2 bombs works on 2: 2 - trunc(1)", *GateArithmetic::DivideAmount(2.f, 2), 1},
           Case{"/3 on 2 bombs: 2 - trunc(0.667)", *GateArithmetic::DivideAmount(3.f, 2), 2},
       })
    EXPECT_EQ(c.got, c.want) << c.what;
  // 0.04 becomes 0.0 at one decimal, and no amount comes back instead of a division by zero.
  // Callers must therefore test the result before reading it.
  EXPECT_FALSE(GateArithmetic::DivideAmount(0.04f, 10)) << "a divisor that rounds to 0";
  EXPECT_FALSE(GateArithmetic::DivideAmount(nan, 10));
}

TEST(GateArithmeticTest, TheBaseIsTheBombCountFromTwoBombsOn) {
  // Everything below two counts as one, zero and negative counts included, so a factor always has
  // at least one to work on.
  for (auto [x, base] : {std::pair{-1, 1}, std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3},
                         std::pair{INT_MAX, INT_MAX}})
    EXPECT_EQ(GateArithmetic::Base(x), base) << x;
}

TEST(GateArithmeticTest, StackPowerIsLevelTimesBombsOrLevelPlusBombsTimesStartPower) {
  struct Case {
    int level, bombs, startPower;
    bool progSet;
    int power;
  };
  // Level 12 with 5 bombs and start power 10 gives 12 x 5 = 60, or 12 + 5 x 10 = 62 with the flag
  // set. With the flag, level 0 still leaves 50 and no bombs still leave 12. The last two rows
  // pass the int range and must stop at its maximum instead of wrapping.
  for (Case c : {Case{12, 5, 10, false, 60}, Case{12, 5, 10, true, 62}, Case{0, 5, 10, false, 0},
                 Case{0, 5, 10, true, 50}, Case{12, 0, 10, true, 12}, Case{1, 1, 0, false, 1}, Case{1, 1, 0, true, 1},
                 Case{INT_MAX, 2, 0, false, INT_MAX}, Case{1, INT_MAX, 2, true, INT_MAX}})
    EXPECT_EQ(GateArithmetic::StackPower(c.level, c.bombs, c.startPower, c.progSet), c.power)
        << c.level << " x " << c.bombs << " (start " << c.startPower << (c.progSet ? ", prog_set)" : ")");
}

TEST(GateArithmeticTest, FactorsShowOneDecimalHalvesToEven) {
  struct Case {
    float extra;
    std::optional<float> M;
    std::string multiply, divide;
  };
  // 1.25 lies halfway between tenths and goes to the even 1.2. Whole factors drop the decimal. The
  // multiplier enters the X text only: 2 x 1.5 shows X3, while the division text takes no
  // multiplier and stays /2.
  for (const Case& c : {Case{1.5f, std::nullopt, "X1.5", "/1.5"}, Case{2.f, std::nullopt, "X2", "/2"},
                        Case{1.25f, std::nullopt, "X1.2", "/1.2"}, Case{1.35f, std::nullopt, "X1.4", "/1.4"},
                        Case{2.f, 1.5f, "X3", "/2"}}) {
    EXPECT_EQ(GateArithmetic::MultiplyText(GateArithmetic::ShownFactor(c.extra, c.M)), c.multiply) << c.extra;
    EXPECT_EQ(GateArithmetic::DivideText(c.extra), c.divide) << c.extra;
  }
}

TEST(GateArithmeticTest, RemoteValuesNeverReachAnUndefinedConversion) {
  struct Case {
    double v;
    int want;
  };
  // Converting a NaN or an out-of-range double to int is undefined in C++, so NaN must become 0
  // and large values the nearest int limit. Ordinary values are cut toward zero: -2.7 gives -2.
  for (Case c : {Case{std::nan(""), 0}, Case{INFINITY, INT_MAX}, Case{-INFINITY, INT_MIN}, Case{1e10, INT_MAX},
                 Case{-1e10, INT_MIN}, Case{-2.7, -2}, Case{2.7, 2}})
    EXPECT_EQ(RtMath::SaturatingToInt(c.v), c.want) << c.v;
  // The scaled value meets the same upper limit, as twice the largest int does not fit.
  EXPECT_EQ(GateArithmetic::ScaledAdd(INT_MAX, 2.f), INT_MAX);
}

namespace {
// The gate's text reference points at the TextMesh on the same object; shown() reads through it
// without a check.
constexpr const char* kGate = R"({"objects": [
  {"id": "g", "name": "Gate", "components": [{"type": "TextMesh"}, {"type": "rings", "fields": {"valueText": {"ref": "g#TextMesh"}}}]}
]})";

struct GateFixture : ::testing::Test {
  eng::testing::World world;
  rings* gate = nullptr;
  void SetUp() override {
    world.Load(kGate);
    gate = world.Find<rings>("Gate");
    ASSERT_NE(gate, nullptr);
  }
  std::string shown() const { return gate->valueText->text; }
  // Counts hits, not value steps: a bomb gate needs three hits for one step.
  void Shoot(int hits) {
    for (int i = 0; i < hits; ++i) gate->AddValue();
  }
};
}  // namespace

TEST_F(GateFixture, ShootingStepsAGateInThePlayersFavour) {
  struct Case {
    rings::action action;
    ringvalues::Func var;
    int value;
    int hits;
    std::string before, after;
  };
  using A = rings::action;
  using F = ringvalues::Func;
  // Power gates step by 10 per hit, but -3 goes straight to +10, not +7. Bomb gates step by 1 on
  // each third hit and skip 0: 8 hits are two steps, -3 to -1, and the ninth gives +1. Factors
  // move by 0.1 per hit, and a division that runs out becomes X1. The exact hit is pinned for each
  // start: from /3 the twentieth hit still shows /1, from /2 the tenth already shows X1.
  for (const Case& c : {Case{A::sub, F::Levels, 3, 1, "-3", "+10"}, Case{A::sub, F::Count, 3, 8, "-3", "-1"},
                        Case{A::sub, F::Count, 3, 9, "-3", "+1"}, Case{A::add, F::Levels, 10, 2, "+10", "+30"},
                        Case{A::add, F::Count, 2, 3, "+2", "+3"}, Case{A::multiply, F::Count, 2, 1, "X2", "X2.1"},
                        Case{A::divide, F::Levels, 3, 1, "/3", "/2.9"}, Case{A::divide, F::Levels, 3, 20, "/3", "/1"},
                        Case{A::divide, F::Levels, 3, 21, "/3", "X1"}, Case{A::divide, F::Levels, 2, 10, "/2", "X1"}}) {
    SetUp();  // a fresh gate per case
    gate->SetMethod(c.action, c.value, static_cast<int>(c.var), nullptr, 0, false, 0);
    EXPECT_EQ(shown(), c.before);
    Shoot(c.hits);
    EXPECT_EQ(shown(), c.after) << c.before << " after " << c.hits << " hits";
  }
}

TEST_F(GateFixture, ATakenGateNoLongerSteps) {
  gate->SetMethod(rings::action::add, 10, 0, nullptr, 0, false, 0);
  gate->isHitted = true;
  // Three hits would step either kind of gate, even one that counts in threes.
  Shoot(3);
  EXPECT_EQ(shown(), "+10");
}

TEST_F(GateFixture, AVideoGateWithoutAReadyVideoShowsItsFallbackValue) {
  // Set before SetMethod, which picks between the value 10 and the fallback 4 from whether a video
  // is ready.
  world.sdk().rewardedReady = false;
  gate->SetMethod(rings::action::add, 10, 0, nullptr, 0, true, 4);
  EXPECT_FALSE(gate->AdsIsReady);
  EXPECT_EQ(shown(), "+4");
}

TEST(GateMultiplierTest, ANonFiniteRemoteMultiplierIsLoggedAndTheGateKeepsItsOwnValue) {
  struct Case {
    const char* base;
    int want;
    bool warned;
  };
  for (Case c : {Case{"1.5", 4, false}, Case{"NaN", 3, true}, Case{"Infinity", 3, true}}) {
    eng::testing::World world;
    // The remote values are in place before the scene with the config components is loaded.
    world.sdk().remoteValues["base_gate_power_mult_eb"] = "true";
    world.sdk().remoteValues["base_gate_power_mult_base_eb"] = c.base;
    world.Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "g", "name": "Gate", "components": [{"type": "rings"}]}
    ]})");
    Prefs::SetInt("levelNoPref", 7);
    world.Frames(1);
    auto* gate = world.Find<rings>("Gate");
    ASSERT_NE(gate, nullptr);
    // The raw value stays 3; RockVal() applies the multiplier when asked: 3 x 1.5 = 4.5, which
    // rounds to the even 4. With no multiplier it returns 3.
    gate->rockVal = 3;
    // Capturing starts before the multiplier is read, since the warning is logged during that
    // read.
    test_support::LogCapture log;
    // The remote text reads as NaN or an infinity; the gate refuses it.
    const std::optional<float> m = rings::BaseLevelMultiplier();
    EXPECT_EQ(m.has_value(), !c.warned) << c.base;
    // An absent multiplier is acceptable, but one that is present has to be finite.
    EXPECT_TRUE(!m || std::isfinite(*m)) << c.base;
    EXPECT_EQ(gate->RockVal(), c.want) << "+3 with the multiplier " << c.base;
    bool warned = false;
    for (const std::string& line : log.lines)
      warned |= line.find("gate multiplier is not a number") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << c.base;
    // Removes the level so that it does not carry over into the next case or test.
    Prefs::DeleteKey("levelNoPref");
  }
}
