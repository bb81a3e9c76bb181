#include "foundation/switches/FireModeSwitch.h"

#include "engine/core/Runtime.h"
#include "run/gamemanager.h"

namespace {

struct FireModeSwitchState final : eng::RuntimeService {
  std::optional<bool> forceEnabled;
};

FireModeSwitchState& State() { return eng::Runtime::Get().Service<FireModeSwitchState>(); }

}  // namespace

std::optional<bool> FireModeSwitch::ForceEnabled() { return State().forceEnabled; }
void FireModeSwitch::SetForceEnabled(std::optional<bool> value) { State().forceEnabled = value; }

bool FireModeSwitch::IsEnabled(bool defaultValue) {
  if (!State().forceEnabled.value_or(defaultValue)) return false;
  const gamemanager* gm = gamemanager::Instance.get();
  return gm && gm->isRocketGame && !gm->isAttackGame && !gm->isBaseLevel;
}
