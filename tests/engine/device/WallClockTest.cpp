/*
 * Checks the clock that game code reads through WallClock, both as local ticks and as UTC seconds.
 * A test switches its World to a FakeClock, sets a date or moves the time, and reads the result
 * back through the static calls. The real clock is compared with the C library, and a second World
 * shows that a fake does not carry over to the next run.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/device/RealClock.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"

using namespace eng;

struct LocalDateCase {
  int year, month, day, hour, minute;
  std::int64_t utcOffsetSeconds;
  // Ticks are 10,000,000 to the second and already reach 621355968000000000 at the start of 1970.
  // For 2024-01-01 the difference is 17040672000000000 ticks, which is the 1704067200 s of the
  // first row.
  std::uint64_t localTicks;
  std::int64_t unixSeconds;
};

class FakeClockDates : public ::testing::TestWithParam<LocalDateCase> {};

TEST_P(FakeClockDates, LocalTicksAndUnixSecondsOfALocalDate) {
  eng::testing::World world;
  const LocalDateCase& c = GetParam();
  FakeClock& clock = eng::testing::device::UseFakeClock();
  clock.set_utcOffsetSeconds(c.utcOffsetSeconds);
  clock.SetLocal(c.year, c.month, c.day, c.hour, c.minute);
  EXPECT_EQ(WallClock::LocalTicks(), c.localTicks);
  EXPECT_EQ(WallClock::UtcUnixSeconds(), c.unixSeconds);
}

// UTC seconds are the local time less the offset, while the ticks ignore the offset. Noon on
// 2000-02-29 is 951825600 s as a local count; at -18000 the UTC value is 951825600 + 18000 =
// 951843600.
INSTANTIATE_TEST_SUITE_P(Dates, FakeClockDates,
                         ::testing::Values(LocalDateCase{2024, 1, 1, 0, 0, 0, 638396640000000000ull, 1704067200},
                                           // The same local midnight one hour east of UTC is an hour earlier in UTC.
                                           LocalDateCase{2024, 1, 1, 0, 0, 3600, 638396640000000000ull, 1704063600},
                                           LocalDateCase{1970, 1, 1, 0, 0, 0, 621355968000000000ull, 0},
                                           LocalDateCase{2000, 2, 29, 12, 0, -18000, 630874224000000000ull, 951843600},
                                           // Month 13 rolls into the next year.
                                           LocalDateCase{2023, 13, 1, 0, 0, 0, 638396640000000000ull, 1704067200}));

TEST(FakeClock, MovesForwardAndBackAndTheTicksFollow) {
  eng::testing::World world;
  FakeClock& clock = eng::testing::device::UseFakeClock();
  clock.SetLocal(2024, 1, 1);
  const std::uint64_t stamp = WallClock::LocalTicks();
  clock.Advance(1.5);
  EXPECT_EQ(WallClock::LocalTicks() - stamp, 15000000u);
  clock.Advance(-3600);
  EXPECT_LT(WallClock::LocalTicks(), stamp);
  // A clock set back makes the unsigned difference wrap; the game relies on that.
  EXPECT_GT(WallClock::LocalTicks() - stamp, stamp);
  EXPECT_EQ(WallClock::UtcUnixSeconds(), 1704067200 + 1 - 3600);  // 1.5 s forward floors to 1 s
}

TEST(WallClock, TheRealClockFollowsTheLocalTicksFormula) {
  RealClock real;
  const std::int64_t unix = real.UtcUnixSeconds();
  // The two clocks are read one after the other, so a second may tick over in between; the margin
  // of 2 absorbs that.
  EXPECT_LE(std::abs(unix - static_cast<std::int64_t>(std::time(nullptr))), 2);
  std::time_t t = static_cast<std::time_t>(unix);
  std::tm local{};
  localtime_r(&t, &local);
  const std::int64_t localSeconds = static_cast<std::int64_t>((real.LocalTicks() - kUnixEpochTicks) / 10000000u);
  // tm_gmtoff is the zone's offset east of UTC in seconds, daylight saving included, so adding it
  // to the UTC seconds gives the local count.
  EXPECT_LE(std::abs(localSeconds - (unix + local.tm_gmtoff)), 2);
}

TEST(WallClock, EachRunStartsOnTheDeviceClock) {
  {
    eng::testing::World world;
    eng::testing::device::UseFakeClock().SetUnixSeconds(0);
    EXPECT_EQ(WallClock::UtcUnixSeconds(), 0);
  }
  eng::testing::World next;
  // The bound is the start of 2024. A clock still at the 0 set above would fail here, and so would
  // a machine whose own date is earlier.
  EXPECT_GT(WallClock::UtcUnixSeconds(), 1704067200);
}
