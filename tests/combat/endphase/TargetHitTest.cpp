// The rules of a hit on the target under fire: the missile's damage, the
// booking at launch, what the landing shows, and what the volley takes from
// the stack and when it moves on.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "combat/endphase/destroyer/TargetHit.h"

// The quotient drops its remainder: 750 over 8 bombs is 93.75 and gives 93, so 6 points of the
// stack's power go into no missile. A stack with less power than bombs, 9 over 10, fires missiles
// of 0.
TEST(TargetHitTest, TheStacksPowerIsSharedByItsBombsInWholeNumbers) {
  struct Case {
    int power, bombs, missile;
  };
  for (Case c : {Case{1000, 10, 100}, Case{750, 8, 93}, Case{370, 3, 123}, Case{1000, 1, 1000}, Case{9, 10, 0},
                 Case{0, 4, 0}, Case{INT_MAX, 1, INT_MAX}})
    EXPECT_EQ(TargetHit::MissilePower(c.power, c.bombs), c.missile) << c.power << " over " << c.bombs;
}

TEST(TargetHitTest, ACriticalMissileBooksTwiceItsPower) {
  struct Case {
    int power;
    bool critical;
    int damage;
  };
  // INT_MAX / 2 doubled is INT_MAX - 1, the largest critical damage that still fits exactly. One
  // more point of power would double to 2^31, so the result is held at INT_MAX.
  for (Case c : {Case{100, false, 100}, Case{100, true, 200}, Case{0, true, 0}, Case{1, true, 2},
                 Case{INT_MAX / 2, true, INT_MAX - 1}, Case{INT_MAX / 2 + 1, true, INT_MAX},
                 Case{INT_MAX, true, INT_MAX}, Case{INT_MAX, false, INT_MAX}})
    EXPECT_EQ(TargetHit::MissileDamage(c.power, c.critical), c.damage) << c.power << (c.critical ? " critical" : "");
}

TEST(TargetHitTest, AHitIsBookedOnTheHealthAndDestroysAtZeroOrBelow) {
  struct Case {
    int health, damage;
    int left;
    bool destroyed;
    int overflow;
  };
  // The overflow is the damage beyond what the health could absorb: 30 hit by 100 leaves -70 and
  // an overflow of 70. At INT_MIN its negation does not fit an int, so the overflow is held at
  // INT_MAX. A target at 0 counts as destroyed even by a hit of 0.
  const std::vector<Case> cases{
      {250, 100, 150, false, 0},  // the worked example: 250, 150, 50
      {150, 100, 50, false, 0},
      {101, 100, 1, false, 0},
      {100, 100, 0, true, 0},  // exactly used up
      {99, 100, -1, true, 1},
      {30, 100, -70, true, 70},
      {150, 200, -50, true, 50},  // a critical overkill
      {0, 0, 0, true, 0},
      {5, 0, 5, false, 0},
      {INT_MIN + 10, 100, INT_MIN, true, INT_MAX},  // saturates, and so does the overflow
      {INT_MAX, -1, INT_MAX, false, 0},
  };
  for (const Case& c : cases) {
    const TargetHit::Booked booked = TargetHit::Book(c.health, c.damage);
    const std::string what = std::to_string(c.health) + " hit by " + std::to_string(c.damage);
    EXPECT_EQ(booked.health, c.left) << what;
    EXPECT_EQ(booked.destroyed, c.destroyed) << what;
    EXPECT_EQ(booked.overflow, c.overflow) << what;
  }
}

TEST(TargetHitTest, AMissileLandsShowingTheTargetDestroyedWhenLessThanOneMissileIsLeft) {
  struct Case {
    int left, power;
    bool destroyed;
  };
  // The comparison is strict: 100 left against missiles of 100 still stands, 99 does not. With a
  // power of 0 only a health below 0 lands as destroyed.
  for (Case c : {Case{50, 100, true}, Case{99, 100, true}, Case{100, 100, false}, Case{150, 100, false},
                 Case{-70, 100, true}, Case{0, 0, false}, Case{-1, 0, true}})
    EXPECT_EQ(TargetHit::LandsDestroyed(c.left, c.power), c.destroyed) << c.left << " left, missiles of " << c.power;
}

TEST(TargetHitTest, TheLandingShowsTheBookedDamageOrNothingLeft) {
  struct Case {
    float shown;
    int damage;
    bool destroys;
    float after;
  };
  // Only the destroys flag forces the display to 0. The subtraction itself has no floor: 30 less
  // 200 shows -170 without the flag, and 150 less 100 shows 0 instead of 50 with it.
  for (Case c : {Case{250, 100, false, 150}, Case{150, 100, true, 0}, Case{100, 100, false, 0},
                 Case{30, 200, false, -170}, Case{30, 200, true, 0}, Case{1000, 0, false, 1000}})
    EXPECT_FLOAT_EQ(TargetHit::ShownAfterLanding(c.shown, c.damage, c.destroys), c.after)
        << c.shown << " less " << c.damage << (c.destroys ? ", destroying" : "");
}

TEST(TargetHitTest, TheVolleyTakesAtMostOneMissileAndMovesOnFromASpentTarget) {
  struct Case {
    int health, power;
    bool wasHit;
    int taken;
    bool skips, movesOn;
  };
  // The power taken is the smaller of health and missile power, never below 0. Skipping and moving
  // on both need health strictly below the missile power, but skipping also needs an earlier hit,
  // so a fresh target of 50 still gets one missile.
  const std::vector<Case> cases{
      {250, 100, false, 100, false, false},
      {50, 100, true, 50, true, true},      // the worked example's third step: fires nothing, takes 50
      {50, 100, false, 50, false, true},    // never hit: one missile, then it moves on
      {100, 100, true, 100, false, false},  // exactly one missile left: it is fired
      {99, 100, true, 99, true, true},
      {-50, 100, true, 0, true, true},  // booked below 0: no power back
      {0, 100, true, 0, true, true},
      {1000, 0, true, 0, false, false},
  };
  for (const Case& c : cases) {
    const std::string what =
        std::to_string(c.health) + " health, missiles of " + std::to_string(c.power) + (c.wasHit ? ", hit before" : "");
    EXPECT_EQ(TargetHit::PowerTaken(c.health, c.power), c.taken) << what;
    EXPECT_EQ(TargetHit::SkipsSpentTarget(c.health, c.power, c.wasHit), c.skips) << what;
    EXPECT_EQ(TargetHit::MovesOnAfterMissile(c.health, c.power), c.movesOn) << what;
  }
}
