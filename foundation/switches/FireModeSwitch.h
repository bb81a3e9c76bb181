#pragma once
// The fire-mode switch: a forced value set by the feature toggle service,
// else the caller's default, and only in an ordinary rocket level (never in
// an attack level, a boss level or without a game manager). The state belongs
// to the run.

#include <optional>

class FireModeSwitch {
 public:
  FireModeSwitch() = delete;

  static std::optional<bool> ForceEnabled();
  static void SetForceEnabled(std::optional<bool> value);
  static bool IsEnabled(bool defaultValue);
};
