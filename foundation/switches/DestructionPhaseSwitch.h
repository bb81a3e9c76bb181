#pragma once
// The destruction-phase switch: chooses the new or the legacy end-phase
// tuning (speed tuning and shooter configuration). A forced value set by the
// feature toggle service wins over the configuration asset
// "DestructionPhaseSwitchConfig", which is loaded once per run; without
// either the legacy side is chosen. The state belongs to the run.

#include <optional>

#include "combat/EndPhaseShooterConfig.h"
#include "combat/RocketAbs.h"
#include "engine/core/reflect/Record.h"
#include "engine/core/Ref.h"
#include "engine/core/Asset.h"

class DestructionPhaseSwitchConfig : public eng::Asset {
 public:
  bool UseNewConfigs() const { return _useNewConfigs; }
  RocketAbs* NewRocketAbs() const { return _newRocketAbs.get(); }
  RocketAbs* LegacyRocketAbs() const { return _legacyRocketAbs.get(); }
  EndPhaseShooterConfig* NewShooterConfig() const { return _newShooterConfig.get(); }
  EndPhaseShooterConfig* LegacyShooterConfig() const { return _legacyShooterConfig.get(); }

 private:
  template <class>
  friend struct eng::reflect::Record;
  bool _useNewConfigs = true;
  eng::Ref<RocketAbs> _newRocketAbs;
  eng::Ref<RocketAbs> _legacyRocketAbs;
  eng::Ref<EndPhaseShooterConfig> _newShooterConfig;
  eng::Ref<EndPhaseShooterConfig> _legacyShooterConfig;
};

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
