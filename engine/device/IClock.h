#pragma once
// A source of wall-clock time: the device's clock, or a fake one in tests.

#include <cstdint>

namespace eng {

struct IClock {
  virtual ~IClock() = default;
  // 100-ns units since 0001-01-01 00:00 local time.
  virtual std::uint64_t LocalTicks() = 0;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t UtcUnixSeconds() = 0;
};

// Ticks of the Unix epoch, 1970-01-01 00:00, counted from 0001-01-01 00:00.
inline constexpr std::uint64_t kUnixEpochTicks = 621355968000000000ull;

// LocalTicks = (unix_microseconds + local_utc_offset_microseconds) * 10 + epoch
// ticks. Done in unsigned arithmetic so that the sum wraps instead of
// overflowing for absurd inputs.
constexpr std::uint64_t LocalTicksOf(std::int64_t unixMicroseconds, std::int64_t utcOffsetMicroseconds) {
  return (static_cast<std::uint64_t>(unixMicroseconds) + static_cast<std::uint64_t>(utcOffsetMicroseconds)) * 10u +
         kUnixEpochTicks;
}

}  // namespace eng
