// The daily calendar's rules: time passed since the stamp (a clock set back
// counts as none), the countdown text, the acceleration's cut, the stamp's
// text, which tile may be granted, the tiles' looks and the panel's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "shop/daily/DailyRewardRules.h"

namespace {

constexpr std::uint64_t kMs = DailyRewardRules::kTicksPerMs;
constexpr std::uint64_t kHourMs = 3600ull * 1000;
constexpr float kDayMs = 86400000.f;

TEST(DailyRewardRules, ElapsedCountsWholeMillisecondsAndNothingBeforeTheStamp) {
  struct Case {
    std::uint64_t now, stamp, ms;
  };
  const std::uint64_t t = 639339624000000000ull;
  // Whole milliseconds are counted by rounding down: one tick short of kMs still gives 0, and
  // exactly kMs gives 1. The rows with now before the stamp guard the unsigned subtraction, where
  // t - 1 minus t would wrap to a huge elapsed time and make the reward look long overdue.
  for (Case c : {Case{t, t, 0}, Case{t + 1, t, 0}, Case{t + kMs - 1, t, 0}, Case{t + kMs, t, 1},
                 Case{t + 5 * kHourMs * kMs, t, 5 * kHourMs}, Case{t - 1, t, 0}, Case{t - 3600 * 1000 * kMs, t, 0},
                 Case{0, t, 0}}) {
    SCOPED_TRACE(std::to_string(c.now) + " " + std::to_string(c.stamp));
    EXPECT_EQ(DailyRewardRules::ElapsedMs(c.now, c.stamp), c.ms);
  }
}

TEST(DailyRewardRules, TheFirstDayIsReadyAtOnceLaterDaysWhenTheWaitHasPassed) {
  struct Case {
    int day;
    std::uint64_t elapsed;
    bool ready;
  };
  // Day 0 needs no wait at all. From day 1 on the limit is inclusive: 86399999 ms is one
  // millisecond short of kDayMs and not ready, 86400000 ms is ready.
  for (Case c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 86399999, false}, Case{1, 86400000, true},
                 Case{8, 86400001, true}, Case{3, 19 * kHourMs, false}}) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.elapsed));
    EXPECT_EQ(DailyRewardRules::IsRewardReady(c.day, c.elapsed, kDayMs), c.ready);
  }
}

TEST(DailyRewardRules, CountdownTextShowsHoursMinutesAndWholeSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut, not rounded, so 3599.9 stays at 59m 59s and never shows a 60. Hours are
  // neither padded nor turned into days, hence "24h" for 86400. Negative and NaN input must end at
  // zero, and NaN needs care because ordinary comparisons with it are false.
  for (Case c : {Case{7 * 3600 + 5 * 60 + 9, "7h 05m 09s"}, Case{0, "0h 00m 00s"}, Case{-12.5f, "0h 00m 00s"},
                 Case{59.6f, "0h 00m 59s"}, Case{60, "0h 01m 00s"}, Case{3599.9f, "0h 59m 59s"},
                 Case{3600, "1h 00m 00s"}, Case{86400, "24h 00m 00s"}, Case{std::nanf(""), "0h 00m 00s"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DailyRewardRules::CountdownText(c.seconds), c.text);
  }
}

TEST(DailyRewardRules, AccelerationTakesItsShareOfWhatRemains) {
  // 24-hour wait, 4 hours passed: 20 hours remain.
  const std::uint64_t elapsed = 4 * kHourMs;
  // The wait is 86400000 ms and 14400000 ms have passed, so 72000000 ms remain and a tenth of that
  // is 7200000 ms. The float's excess adds about 1073 ticks to 72000000000, well inside the
  // tolerance of 7200.
  const std::uint64_t first = DailyRewardRules::AccelerationTicks(kDayMs, elapsed, 0.1f);
  // 10 % in single precision is 0.100000001490116..., so two hours and a hair.
  EXPECT_NEAR(static_cast<double>(first), 2.0 * kHourMs * kMs, 2.0 * kHourMs * kMs * 1e-7);
  // After it 18 hours remain: the second takes 1.8 hours.
  const std::uint64_t second = DailyRewardRules::AccelerationTicks(kDayMs, elapsed + first / kMs, 0.1f);
  // The first cut is added as elapsed time, which leaves 64800000 ms and a cut of 6480000 ms. The
  // tolerance is ten times wider here because first / kMs also drops the part of a millisecond.
  EXPECT_NEAR(static_cast<double>(second), 1.8 * kHourMs * kMs, 1.8 * kHourMs * kMs * 1e-6);

  struct Case {
    float percent;
    std::uint64_t elapsed;
    std::uint64_t ticks;
  };
  // A share of zero, below zero or NaN cuts nothing, and a share above 1 counts as 1, so the cut
  // is at most the 20 hours that remain. Once the wait is over there is nothing left to cut, even
  // at 90000000 ms where a plain subtraction would go negative. In the last row 1 ms remains, and
  // half of it is 5000 ticks.
  for (Case c : {Case{0, elapsed, 0}, Case{-0.5f, elapsed, 0}, Case{std::nanf(""), elapsed, 0},
                 Case{1, elapsed, 20 * kHourMs * kMs}, Case{2.5f, elapsed, 20 * kHourMs * kMs}, Case{0.5f, 86400000, 0},
                 Case{0.5f, 90000000, 0}, Case{0.5f, 86399999, 5000}}) {
    SCOPED_TRACE(std::to_string(c.percent) + " " + std::to_string(c.elapsed));
    EXPECT_EQ(DailyRewardRules::AccelerationTicks(kDayMs, c.elapsed, c.percent), c.ticks);
  }
  // Halves go to even: 312.5 ticks round to 312, 937.5 to 938.
  EXPECT_EQ(DailyRewardRules::AccelerationTicks(0.0625f, 0, 0.5f), 312u);
  // These waits and the share are exact in binary, so the products are true midpoints: 0.1875 ms
  // is 1875 ticks and half of it 937.5. Two midpoints are needed, since rounding halves up would
  // also give 938 but would turn 312.5 into 313.
  EXPECT_EQ(DailyRewardRules::AccelerationTicks(0.1875f, 0, 0.5f), 938u);
}

// Stamps are unsigned, so taking 1001 from 1000 without a floor would wrap to a time far in the
// future. The result stops at 0 instead.
TEST(DailyRewardRules, TheStampMovesEarlierButNeverBelowZero) {
  EXPECT_EQ(DailyRewardRules::MoveStampEarlier(1000, 10), 990u);
  EXPECT_EQ(DailyRewardRules::MoveStampEarlier(1000, 1000), 0u);
  EXPECT_EQ(DailyRewardRules::MoveStampEarlier(1000, 1001), 0u);
  EXPECT_EQ(DailyRewardRules::MoveStampEarlier(0, 0), 0u);
}

TEST(DailyRewardRules, AStampReadsOnlyAsPlainDecimalTicks) {
  struct Case {
    const char* text;
    bool ok;
    std::uint64_t ticks;
  };
  // The whole text must be digits: signs, spaces, fractions and trailing letters are refused
  // rather than read up to the first bad character. The largest 64-bit value is accepted and the
  // next number up is refused instead of wrapping to 0.
  for (Case c : {Case{"639339624019833730", true, 639339624019833730ull}, Case{"0", true, 0},
                 Case{"18446744073709551615", true, std::numeric_limits<std::uint64_t>::max()},
                 Case{"18446744073709551616", false, 0}, Case{"", false, 0}, Case{"-1", false, 0}, Case{"+5", false, 0},
                 Case{" 5", false, 0}, Case{"5 ", false, 0}, Case{"12a", false, 0},
                 Case{"27/12/2026 10:00:00", false, 0}, Case{"1.5", false, 0}}) {
    SCOPED_TRACE(c.text);
    // The start value 77 shows that the output is written in both outcomes: a refused text must
    // set it to 0, not leave the caller's old value standing.
    std::uint64_t ticks = 77;
    EXPECT_EQ(DailyRewardRules::TryParseTicks(c.text, ticks), c.ok);
    EXPECT_EQ(ticks, c.ticks);
  }
  EXPECT_EQ(DailyRewardRules::TicksText(639339624019833730ull), "639339624019833730");
}

TEST(DailyRewardRules, OnlyTodaysTileIsGrantedWhileAvailableOrByTheNextDayVideo) {
  struct Case {
    int tileDay, daysClaimed, flag;
    bool video, granted;
  };
  // A tile is granted when its day is daysClaimed + 1, lies within 1 to 9, and either the flag or
  // the video allows it. The video replaces the flag but not the other two conditions. The last
  // row has 0 following -1, so the lower bound alone refuses it.
  for (Case c : {Case{1, 0, 1, false, true},    // the first day, available
                 Case{1, 0, 0, false, false},   // waiting
                 Case{1, 0, 0, true, true},     // the next-day video pays ahead of the wait
                 Case{1, 1, 0, false, false},   // already claimed: a stray second call
                 Case{1, 1, 1, false, false},   // claimed, even with the flag set
                 Case{3, 1, 1, false, false},   // a later day cannot be skipped to
                 Case{3, 1, 1, true, false},    // not by video either
                 Case{9, 8, 1, false, true},    // the last day
                 Case{10, 9, 1, false, false},  // nothing after day 9
                 Case{9, 9, 1, true, false}, Case{0, -1, 1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.tileDay) + " " + std::to_string(c.daysClaimed) + " " + std::to_string(c.flag));
    EXPECT_EQ(DailyRewardRules::CanGrantTile(c.tileDay, c.daysClaimed, c.flag, c.video), c.granted);
  }
}

TEST(DailyRewardRules, TilesLookClaimedTodayOrLocked) {
  using Look = DailyRewardRules::TileLook;
  struct Case {
    int tileDay, daysClaimed, flag;
    Look look;
  };
  // Days up to daysClaimed are Completed and days beyond the next one are Locked, whatever the
  // flag says. The flag matters for the next day alone, where it chooses between Active and Today.
  // With 9 claimed no tile is next.
  for (Case c : {Case{1, 0, 1, Look::Active}, Case{1, 0, 0, Look::Today}, Case{2, 0, 1, Look::Locked},
                 Case{1, 1, 0, Look::Completed}, Case{2, 1, 0, Look::Today}, Case{9, 9, 0, Look::Completed},
                 Case{9, 8, 1, Look::Active}, Case{5, 3, 1, Look::Locked}}) {
    SCOPED_TRACE(std::to_string(c.tileDay) + " " + std::to_string(c.daysClaimed));
    EXPECT_EQ(DailyRewardRules::LookOf(c.tileDay, c.daysClaimed, c.flag), c.look);
  }
}

TEST(DailyRewardRules, AWaitingRewardMustBeClaimedBeforeThePanelCloses) {
  struct Case {
    int daysClaimed, flag;
    bool claim, close, countdown;
  };
  // Claim and close exclude each other in these rows. With all 9 days claimed a flag that is still
  // set is ignored, as it would otherwise ask for a claim that cannot be granted and keep the
  // panel open; the countdown goes too, since no day is left to wait for.
  for (Case c : {Case{0, 1, true, false, false}, Case{0, 0, false, true, true}, Case{8, 1, true, false, false},
                 Case{8, 0, false, true, true}, Case{9, 0, false, true, false}, Case{9, 1, false, true, false}}) {
    SCOPED_TRACE(std::to_string(c.daysClaimed) + " " + std::to_string(c.flag));
    const DailyRewardRules::Buttons b = DailyRewardRules::ButtonsFor(c.daysClaimed, c.flag);
    EXPECT_EQ(b.claim, c.claim);
    EXPECT_EQ(b.close, c.close);
    EXPECT_EQ(b.countdown, c.countdown);
  }
}

TEST(DailyRewardRules, AccelerationIsOfferedWhileTheWaitRunsAndADayIsLeft) {
  EXPECT_TRUE(DailyRewardRules::AccelerationOffered(true, 0.1f, 0, 0));
  EXPECT_TRUE(DailyRewardRules::AccelerationOffered(true, 0.1f, 0, 8));
  EXPECT_FALSE(DailyRewardRules::AccelerationOffered(true, 0.1f, 0, 9));
  // A set flag means the reward is already waiting, so there is no time left to shorten.
  EXPECT_FALSE(DailyRewardRules::AccelerationOffered(true, 0.1f, 1, 3));
  EXPECT_FALSE(DailyRewardRules::AccelerationOffered(true, 0, 0, 3));
  EXPECT_FALSE(DailyRewardRules::AccelerationOffered(false, 0.1f, 0, 3));
  EXPECT_EQ(DailyRewardRules::AccelerationLabel(0.1f), "-10%");
  EXPECT_EQ(DailyRewardRules::AccelerationLabel(0.125f), "-13%");  // midpoints away from zero
  EXPECT_EQ(DailyRewardRules::AccelerationLabel(1), "-100%");
}

TEST(DailyRewardRules, AMoneyDayPaysItsMoneyTimesAMultiplierOfAtLeastOne) {
  struct Case {
    int money, multiplier, amount;
  };
  // A multiplier below 1 counts as 1, so 0 or -3 still pays the full 300. The last row would
  // overflow int when doubled; the amount is held at the largest int instead of becoming negative.
  for (Case c : {Case{300, 1, 300}, Case{300, 2, 600}, Case{300, 0, 300}, Case{300, -3, 300}, Case{300, 3, 900},
                 Case{0, 2, 0}, Case{std::numeric_limits<int>::max(), 2, std::numeric_limits<int>::max()}}) {
    SCOPED_TRACE(std::to_string(c.money) + " x" + std::to_string(c.multiplier));
    EXPECT_EQ(DailyRewardRules::MoneyAmount(c.money, c.multiplier), c.amount);
  }
}

}  // namespace
