/*
 * Picks between two sets of end-phase tuning held by one asset. Both getters load the asset
 * through LoadedConfig, then let Choose ask UseNewConfigs for the side. The caller passes the
 * tuning it already has and gets it back whenever the asset or the chosen entry is absent, so a
 * null result means that the caller passed null.
 */
#include "foundation/switches/DestructionPhaseSwitch.h"

#include "combat/EndPhaseShooterConfig.h"
#include "combat/RocketAbs.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"

ENG_ASSET(DestructionPhaseSwitchConfig, eng::Asset)
ENG_FIELDS(DestructionPhaseSwitchConfig, _useNewConfigs, _newRocketAbs, _legacyRocketAbs, _newShooterConfig,
           _legacyShooterConfig)

namespace {

struct DestructionPhaseSwitchState final : eng::RuntimeService {
  std::optional<bool> forceUseNewConfigs;
  eng::Ref<DestructionPhaseSwitchConfig> config;
  bool loaded = false;
};

DestructionPhaseSwitchState& State() { return eng::Runtime::Get().Service<DestructionPhaseSwitchState>(); }

// The asset is looked for once per run; a missing one is not tried again.
DestructionPhaseSwitchConfig* LoadedConfig() {
  auto& s = State();
  if (!s.loaded) {
    // Set before the load, so a failed load also counts as done and later calls return null
    // without another lookup.
    s.loaded = true;
    s.config = eng::Resources::Load<DestructionPhaseSwitchConfig>("DestructionPhaseSwitchConfig");
  }
  return s.config.get();
}

// An empty entry on the chosen side falls back to the caller's current object, not to the other
// side. With the new side forced and only the legacy entry filled, the result is current.
template <class T>
T* Choose(T* current, T* newOne, T* legacyOne) {
  T* chosen = DestructionPhaseSwitch::UseNewConfigs() ? newOne : legacyOne;
  return chosen ? chosen : current;
}

}  // namespace

std::optional<bool> DestructionPhaseSwitch::ForceUseNewConfigs() { return State().forceUseNewConfigs; }
void DestructionPhaseSwitch::SetForceUseNewConfigs(std::optional<bool> value) { State().forceUseNewConfigs = value; }

bool DestructionPhaseSwitch::UseNewConfigs() {
  // Tests for presence, not truth: a forced false returns false here and the asset is not
  // consulted.
  if (auto forced = State().forceUseNewConfigs) return *forced;
  const DestructionPhaseSwitchConfig* config = LoadedConfig();
  return config && config->UseNewConfigs();
}

RocketAbs* DestructionPhaseSwitch::GetRocketAbs(RocketAbs* current) {
  const DestructionPhaseSwitchConfig* config = LoadedConfig();
  if (!config) return current;
  return Choose(current, config->NewRocketAbs(), config->LegacyRocketAbs());
}

EndPhaseShooterConfig* DestructionPhaseSwitch::GetShooterConfig(EndPhaseShooterConfig* current) {
  const DestructionPhaseSwitchConfig* config = LoadedConfig();
  if (!config) return current;
  return Choose(current, config->NewShooterConfig(), config->LegacyShooterConfig());
}
