/*
 * Appends each haptic or vibration request to one of two logs held by a service of the current
 * Runtime, stamped with the frame and unscaled time at the moment of the call. Both lists are
 * returned by reference, so a caller sees later entries too.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
class HapticsService final : public RuntimeService {
 public:
  std::vector<HapticRecord> haptics;
  std::vector<VibrationRecord> vibrations;
};
HapticsService& State() { return Runtime::Get().Service<HapticsService>(); }
}  // namespace

void Haptics::Play(HapticKind kind) {
  const int k = static_cast<int>(kind);
  // An enum class can hold any int through a cast, so the range is checked here. The upper bound
  // relies on Failure staying the last enumerator.
  if (k < 0 || k > static_cast<int>(HapticKind::Failure)) return;  // not a pattern the device has
  State().haptics.push_back({Time::frameCount(), Time::unscaledTime(), kind});
}

void Haptics::DeviceVibrate() { State().vibrations.push_back({Time::frameCount(), Time::unscaledTime()}); }

const std::vector<HapticRecord>& Haptics::Log() { return State().haptics; }
const std::vector<VibrationRecord>& Haptics::VibrationLog() { return State().vibrations; }

}  // namespace eng
