#include "foundation/switches/FireModeSwitch.h"

#include "foundation/switches/SwitchState.h"
#include "run/gamemanager.h"

namespace {
using State = SwitchState<FireModeSwitch>;
}  // namespace

std::optional<bool> FireModeSwitch::ForceEnabled() { return State::Get().forced; }
void FireModeSwitch::SetForceEnabled(std::optional<bool> value) { State::Get().forced = value; }

bool FireModeSwitch::IsEnabled(bool defaultValue) {
  if (!State::Get().forced.value_or(defaultValue)) return false;
  const gamemanager* gm = gamemanager::Instance.get();
  return gm && gm->isRocketGame && !gm->isAttackGame && !gm->isBaseLevel;
}
