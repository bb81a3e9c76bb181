#pragma once
// Haptic feedback and the device's plain vibration. The headless build keeps
// a log of every request (frame, unscaled time, kind) for tests and the trace.

#include <vector>

#include "engine/core/reflect/Record.h"

namespace eng {

enum class HapticKind { Light, Medium, Heavy, Success, Failure };

struct HapticRecord {
  int frame = 0;
  float unscaledTime = 0;
  HapticKind kind = HapticKind::Light;
  bool operator==(const HapticRecord&) const = default;
};

struct VibrationRecord {
  int frame = 0;
  float unscaledTime = 0;
  bool operator==(const VibrationRecord&) const = default;
};

struct Haptics {
  static void Play(HapticKind kind);
  static void DeviceVibrate();
  // Haptic patterns played this run, in order.
  static const std::vector<HapticRecord>& Log();
  // Plain device vibrations this run, in order; kept apart from the patterns.
  static const std::vector<VibrationRecord>& VibrationLog();
};

}  // namespace eng

ENG_ENUM(eng::HapticKind, Light, Medium, Heavy, Success, Failure)
