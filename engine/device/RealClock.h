#pragma once
// The device's clock: system time and the local time zone's current offset.

#include "engine/device/IClock.h"

namespace eng {

class RealClock final : public IClock {
 public:
  std::uint64_t LocalTicks() override;
  std::int64_t UtcUnixSeconds() override;
};

}  // namespace eng
