#include "foundation/switches/BulletVolumeSwitch.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"

ENG_ASSET(BulletVolumeSwitchConfig, eng::Asset)
ENG_FIELDS(BulletVolumeSwitchConfig, _useActiveVolume, _activeVolume, _inactiveVolume)

namespace {

struct BulletVolumeSwitchState final : eng::RuntimeService {
  std::optional<bool> forceUseActiveVolume;
  eng::Ref<BulletVolumeSwitchConfig> config;
  bool loaded = false;
};

BulletVolumeSwitchState& State() { return eng::Runtime::Get().Service<BulletVolumeSwitchState>(); }

BulletVolumeSwitchConfig* LoadedConfig() {
  auto& s = State();
  if (!s.loaded) {
    s.loaded = true;
    s.config = eng::Resources::Load<BulletVolumeSwitchConfig>("BulletVolumeSwitchConfig");
  }
  return s.config.get();
}

}  // namespace

std::optional<bool> BulletVolumeSwitch::ForceUseActiveVolume() { return State().forceUseActiveVolume; }
void BulletVolumeSwitch::SetForceUseActiveVolume(std::optional<bool> value) { State().forceUseActiveVolume = value; }

float BulletVolumeSwitch::GetBulletVolume(float defaultVolume) {
  BulletVolumeSwitchConfig* config = LoadedConfig();
  if (!config) return defaultVolume;
  bool active = State().forceUseActiveVolume.value_or(config->UseActiveVolume());
  return active ? config->ActiveVolume() : config->InactiveVolume();
}
