/*
 * Routes time queries to whichever clock the current Runtime has selected. Both a real and a fake
 * clock live inside the service, and a pointer picks the active one, so switching takes effect at
 * the next query.
 */
#include "engine/device/WallClock.h"

#include "engine/core/Runtime.h"
#include "engine/device/FakeClock.h"
#include "engine/device/RealClock.h"

namespace eng {

namespace {
class WallClockService final : public RuntimeService {
 public:
  RealClock real;
  FakeClock fake;
  // Null stands for the real clock. A clock given through Use is only pointed to, not owned.
  IClock* current = nullptr;
};
WallClockService& ClockState() { return Runtime::Get().Service<WallClockService>(); }
}  // namespace

void WallClock::Use(IClock* clock) { ClockState().current = clock; }

// Each call in a run returns the same object and does not reset it, so a time set earlier is still
// there.
FakeClock& WallClock::UseFake() {
  WallClockService& s = ClockState();
  s.current = &s.fake;
  return s.fake;
}

IClock& WallClock::Current() {
  WallClockService& s = ClockState();
  return s.current ? *s.current : static_cast<IClock&>(s.real);
}

std::uint64_t WallClock::LocalTicks() { return Current().LocalTicks(); }
std::int64_t WallClock::UtcUnixSeconds() { return Current().UtcUnixSeconds(); }

}  // namespace eng
