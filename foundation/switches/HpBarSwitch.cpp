#include "foundation/switches/HpBarSwitch.h"

#include "foundation/switches/SwitchState.h"

namespace {
using State = SwitchState<HpBarSwitch, HpBarSwitchConfig>;
}  // namespace

std::optional<bool> HpBarSwitch::ForceUseNewHpBar() { return State::Get().forced; }
void HpBarSwitch::SetForceUseNewHpBar(std::optional<bool> value) { State::Get().forced = value; }

bool HpBarSwitch::UseNewHpBar() {
  auto& s = State::Get();
  if (s.forced) return *s.forced;
  const HpBarSwitchConfig* config = s.LoadedConfig();
  return config && config->UseNewHpBar();
}
