#pragma once
// A clock that stands still until told otherwise: tests set it to a date,
// move it forward or back, and give it a time-zone offset.

#include <cstdint>

#include "engine/device/IClock.h"

namespace eng {

class FakeClock final : public IClock {
 public:
  std::uint64_t LocalTicks() override;
  std::int64_t UtcUnixSeconds() override;

  // The instant as Unix time in microseconds (UTC).
  void SetUnixMicroseconds(std::int64_t us) { unixMicroseconds_ = us; }
  void SetUnixSeconds(std::int64_t s) { unixMicroseconds_ = s * 1000000; }
  std::int64_t unixMicroseconds() const { return unixMicroseconds_; }
  // The instant whose local calendar time (in this clock's offset) is given.
  // Month 1..12, day 1..31; out-of-range parts roll over like a calendar sum.
  void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Moves the clock by a signed number of seconds (negative = back).
  void Advance(double seconds);
  void AdvanceMicroseconds(std::int64_t us) { unixMicroseconds_ += us; }

  // Offset of local time from UTC (e.g. +3600 for UTC+1). Changing it keeps
  // the instant and moves the local ticks.
  void set_utcOffsetSeconds(std::int64_t s) { utcOffsetSeconds_ = s; }
  std::int64_t utcOffsetSeconds() const { return utcOffsetSeconds_; }

  // Days from 1970-01-01 to the given civil date (proleptic Gregorian).
  static std::int64_t DaysFromCivil(std::int64_t year, int month, int day);

 private:
  std::int64_t unixMicroseconds_ = 1704067200ll * 1000000;  // 2024-01-01 00:00 UTC
  std::int64_t utcOffsetSeconds_ = 0;
};

}  // namespace eng
