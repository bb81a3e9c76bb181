#pragma once
// The health-bar switch: the new or the old health bar. A forced value set by
// the feature toggle service wins over the configuration asset
// "HpBarSwitchConfig", loaded once per run; without either the old bar is
// shown. The state belongs to the run.

#include <optional>

#include "foundation/switches/HpBarSwitchConfig.h"

class HpBarSwitch {
 public:
  HpBarSwitch() = delete;

  static std::optional<bool> ForceUseNewHpBar();
  static void SetForceUseNewHpBar(std::optional<bool> value);
  // Forced value, else the asset's flag; false without an asset.
  static bool UseNewHpBar();
};
