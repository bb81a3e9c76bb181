/*
 * Keeps one instant in UTC microseconds and an offset in seconds, and works out both clock
 * readings from them on demand. Setting a local date goes the other way: the calendar date becomes
 * a day count, then seconds, and the offset is taken off. The offset must therefore be set before
 * SetLocal for the date to read back as given.
 */
#include "engine/device/FakeClock.h"

#include <cmath>

namespace eng {

std::uint64_t FakeClock::LocalTicks() { return LocalTicksOf(unixMicroseconds_, utcOffsetSeconds_ * 1000000); }

std::int64_t FakeClock::UtcUnixSeconds() {
  // Floor division, so an instant before 1970 does not round towards zero.
  std::int64_t s = unixMicroseconds_ / 1000000;
  // At -1 microsecond the quotient is 0 and the remainder -1, so the result becomes -1.
  if (unixMicroseconds_ % 1000000 < 0) --s;
  return s;
}

// Counts in years that start in March, which puts the leap day last. For 2024-01-01 the year
// becomes 2023, era 5, yoe 23, doy 306 and doe 8706, giving 730485 + 8706 - 719468 = 19723 days.
std::int64_t FakeClock::DaysFromCivil(std::int64_t y, int m, int d) {
  // Rolls the month into range first so that SetLocal(2024, 13, 1) is 2025-01-01.
  std::int64_t mm = m - 1;
  // The negative branch floors: month 0 gives mm = -1 and (-1 - 11) / 12 = -1, so it means
  // December of the year before.
  y += mm >= 0 ? mm / 12 : (mm - 11) / 12;
  mm = ((mm % 12) + 12) % 12;
  const int month = static_cast<int>(mm) + 1;
  y -= month <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void FakeClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t localSeconds =
      DaysFromCivil(year, month, day) * 86400 + static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
  unixMicroseconds_ = (localSeconds - utcOffsetSeconds_) * 1000000;
}

void FakeClock::Advance(double seconds) {
  // llround has no defined result for NaN or infinity, so such a step leaves the clock where it
  // is.
  if (!std::isfinite(seconds)) return;
  unixMicroseconds_ += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace eng
