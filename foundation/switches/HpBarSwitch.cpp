#include "foundation/switches/HpBarSwitch.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"

ENG_ASSET(HpBarSwitchConfig, eng::Asset)
ENG_FIELDS(HpBarSwitchConfig, _useNewHpBar)

namespace {

struct HpBarSwitchState final : eng::RuntimeService {
  std::optional<bool> forceUseNewHpBar;
  eng::Ref<HpBarSwitchConfig> config;
  bool loaded = false;
};

HpBarSwitchState& State() { return eng::Runtime::Get().Service<HpBarSwitchState>(); }

}  // namespace

std::optional<bool> HpBarSwitch::ForceUseNewHpBar() { return State().forceUseNewHpBar; }
void HpBarSwitch::SetForceUseNewHpBar(std::optional<bool> value) { State().forceUseNewHpBar = value; }

bool HpBarSwitch::UseNewHpBar() {
  auto& s = State();
  if (s.forceUseNewHpBar) return *s.forceUseNewHpBar;
  if (!s.loaded) {
    s.loaded = true;
    s.config = eng::Resources::Load<HpBarSwitchConfig>("HpBarSwitchConfig");
  }
  return s.config && s.config->UseNewHpBar();
}
