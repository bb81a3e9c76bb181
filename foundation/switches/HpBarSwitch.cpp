/*
 * Chooses the health bar through the shared switch state, where a forced value, even false, is
 * returned before the asset is loaded.
 */
#include "foundation/switches/HpBarSwitch.h"

#include "foundation/switches/SwitchState.h"

namespace {
using State = SwitchState<HpBarSwitch, HpBarSwitchConfig>;
}  // namespace

std::optional<bool> HpBarSwitch::ForceUseNewHpBar() { return State::Get().forced; }
void HpBarSwitch::SetForceUseNewHpBar(std::optional<bool> value) { State::Get().forced = value; }

bool HpBarSwitch::UseNewHpBar() { return State::Get().ForcedOrFlag(&HpBarSwitchConfig::UseNewHpBar); }
