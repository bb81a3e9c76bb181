/*
 * Picks between two sets of end-phase tuning held by one asset. Both getters first ask the run's
 * state for the loaded asset, then pass its two sides to Choose, which asks UseNewConfigs for the
 * side to take. The caller hands in the tuning it already has and gets it back when there is no
 * asset to choose from.
 */
#include "combat/endphase/config/DestructionPhaseSwitch.h"

#include "combat/endphase/config/EndPhaseShooterConfig.h"
#include "combat/endphase/RocketAbs.h"
#include "foundation/switches/SwitchState.h"

namespace {

using State = SwitchState<DestructionPhaseSwitch, DestructionPhaseSwitchConfig>;

template <class T>
T* Choose(T* current, T* newOne, T* legacyOne) {
  T* chosen = DestructionPhaseSwitch::UseNewConfigs() ? newOne : legacyOne;
  // An empty slot on the chosen side falls back to the caller's tuning, not to the other side.
  return chosen ? chosen : current;
}

}  // namespace

std::optional<bool> DestructionPhaseSwitch::ForceUseNewConfigs() { return State::Get().forced; }
void DestructionPhaseSwitch::SetForceUseNewConfigs(std::optional<bool> value) { State::Get().forced = value; }

bool DestructionPhaseSwitch::UseNewConfigs() {
  return State::Get().ForcedOrFlag(&DestructionPhaseSwitchConfig::UseNewConfigs);
}

RocketAbs* DestructionPhaseSwitch::GetRocketAbs(RocketAbs* current) {
  const DestructionPhaseSwitchConfig* config = State::Get().LoadedConfig();
  // A forced value changes nothing here without the asset, since both sides live in it.
  if (!config) return current;
  return Choose(current, config->NewRocketAbs(), config->LegacyRocketAbs());
}

EndPhaseShooterConfig* DestructionPhaseSwitch::GetShooterConfig(EndPhaseShooterConfig* current) {
  const DestructionPhaseSwitchConfig* config = State::Get().LoadedConfig();
  if (!config) return current;
  return Choose(current, config->NewShooterConfig(), config->LegacyShooterConfig());
}
