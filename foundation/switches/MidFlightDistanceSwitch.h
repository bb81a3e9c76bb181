#pragma once
// The mid-flight distance switch: a forced value set by the feature toggle
// service, else the caller's default. The state belongs to the run.

#include <optional>

class MidFlightDistanceSwitch {
 public:
  MidFlightDistanceSwitch() = delete;

  static std::optional<bool> ForceEnabled();
  static void SetForceEnabled(std::optional<bool> value);
  static bool IsEnabled(bool defaultValue);
};
