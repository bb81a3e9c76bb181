#pragma once
// The destruction-phase switch's configuration: whether the new end-phase
// tuning is used, and the speed tuning and shooter configuration of the new
// and the legacy side.

#include "combat/endphase/config/EndPhaseShooterConfig.h"
#include "combat/endphase/RocketAbs.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

class DestructionPhaseSwitchConfig : public eng::Asset {
 public:
  // The name the asset is loaded under from the resources folder.
  static constexpr const char* ResourceName = "DestructionPhaseSwitchConfig";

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
