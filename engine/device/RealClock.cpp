/*
 * Reads the system clock afresh on each call and, for local ticks, adds the time-zone offset that
 * applies at that instant.
 */
#include "engine/device/RealClock.h"

#include <chrono>
#include <ctime>

namespace eng {

namespace {
std::int64_t UnixMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset is looked up for the given instant, not fixed once, so it follows daylight saving:
// tm_gmtoff already includes it. If the conversion fails, local time falls back to UTC.
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff);
}
}  // namespace

std::uint64_t RealClock::LocalTicks() {
  // One reading serves both the offset and the ticks, so the two cannot fall on different sides of
  // a zone change.
  const std::int64_t us = UnixMicroseconds();
  const std::int64_t offset = LocalOffsetSeconds(us / 1000000) * 1000000;
  return LocalTicksOf(us, offset);
}

std::int64_t RealClock::UtcUnixSeconds() { return UnixMicroseconds() / 1000000; }

}  // namespace eng
