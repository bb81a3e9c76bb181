#pragma once
// The wall clock the game reads for timers that run while the game is closed
// (daily rewards, store timers, attack timers). The device clock by default;
// tests install a FakeClock. The choice belongs to the run.

#include <cstdint>

#include "engine/device/IClock.h"

namespace eng {

class FakeClock;

struct WallClock {
  // Installs a clock for this run; nullptr goes back to the device clock.
  // The caller keeps ownership and must outlive its use.
  static void Use(IClock* clock);
  // Installs and returns the run's own fake clock (2024-01-01 00:00 UTC, zero
  // offset, until set).
  static FakeClock& UseFake();
  static IClock& Current();
  static std::uint64_t LocalTicks();
  static std::int64_t UtcUnixSeconds();
};

}  // namespace eng
