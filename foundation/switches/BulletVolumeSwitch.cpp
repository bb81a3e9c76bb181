/*
 * Reads the bullet volume from the configuration asset and falls back to the caller's default
 * without one.
 */
#include "foundation/switches/BulletVolumeSwitch.h"

#include "foundation/switches/SwitchState.h"

namespace {
using State = SwitchState<BulletVolumeSwitch, BulletVolumeSwitchConfig>;
}  // namespace

std::optional<bool> BulletVolumeSwitch::ForceUseActiveVolume() { return State::Get().forced; }
void BulletVolumeSwitch::SetForceUseActiveVolume(std::optional<bool> value) { State::Get().forced = value; }

float BulletVolumeSwitch::GetBulletVolume(float defaultVolume) {
  auto& s = State::Get();
  // Without the asset even a forced value has no effect. With it, forced false and volumes 1.0 and
  // 0.0 give 0.0, whatever the asset's flag says.
  const BulletVolumeSwitchConfig* config = s.LoadedConfig();
  if (!config) return defaultVolume;
  bool active = s.forced.value_or(config->UseActiveVolume());
  return active ? config->ActiveVolume() : config->InactiveVolume();
}
