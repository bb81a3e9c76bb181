#pragma once
// The enhanced-feedbacks switch: a forced value set by the feature toggle
// service wins over the configuration asset "EnhancedFeedbacksConfig"; without
// either the feature is off (warned once per run). Changes of the forced value
// or of the configuration raise ConfigChanged. The state belongs to the run.

#include <optional>
#include <string>

#include "engine/core/RunEvent.h"
#include "foundation/switches/EnhancedFeedbacksConfig.h"

class EnhancedFeedbacks {
 public:
  EnhancedFeedbacks() = delete;

  static std::optional<bool> ForceEnabled();
  // Stores the value; raises ConfigChanged when presence or value differ.
  static void SetForceEnabled(std::optional<bool> value);
  static bool IsEnabled();
  static std::string AbTestName();
  static EnhancedFeedbacksConfig* Config();
  // Replaces the configuration; raises ConfigChanged when it differs.
  static void SetConfig(EnhancedFeedbacksConfig* config);
  // Start-up hook: loads "EnhancedFeedbacksConfig" when none is held.
  static void InitializeFromResources();
  static bool LogDiagnostics();
  static void SetLogDiagnostics(bool on);
  static inline eng::RunEvent<> ConfigChanged;
};
