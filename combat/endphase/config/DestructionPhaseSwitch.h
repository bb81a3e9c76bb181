#pragma once
// The destruction-phase switch: chooses the new or the legacy end-phase
// tuning (speed tuning and shooter configuration). A forced value set by the
// feature toggle service (through GameHooks::switchesChanged) wins over the
// configuration asset "DestructionPhaseSwitchConfig", which is loaded once
// per run; without either the legacy side is chosen. The state belongs to
// the run.

#include <optional>

#include "combat/endphase/config/DestructionPhaseSwitchConfig.h"

class DestructionPhaseSwitch {
 public:
  DestructionPhaseSwitch() = delete;

  static std::optional<bool> ForceUseNewConfigs();
  static void SetForceUseNewConfigs(std::optional<bool> value);
  // Forced value, else the asset's flag; false without an asset.
  static bool UseNewConfigs();
  // The tuning of the chosen side when the asset holds it, else `current`.
  static RocketAbs* GetRocketAbs(RocketAbs* current);
  static EndPhaseShooterConfig* GetShooterConfig(EndPhaseShooterConfig* current);
};
