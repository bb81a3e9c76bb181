/*
 * Combines the forced or default setting with the kind of the current level.
 */
#include "foundation/switches/FireModeSwitch.h"

#include "foundation/GameHooks.h"
#include "foundation/switches/SwitchState.h"

namespace {
using State = SwitchState<FireModeSwitch>;
}  // namespace

std::optional<bool> FireModeSwitch::ForceEnabled() { return State::Get().forced; }
void FireModeSwitch::SetForceEnabled(std::optional<bool> value) { State::Get().forced = value; }

bool FireModeSwitch::IsEnabled(bool defaultValue) {
  // The setting can only switch the mode off early; a forced true must still pass the level test
  // below, and an unset hook or empty kind gives false.
  if (!State::Get().forced.value_or(defaultValue)) return false;
  const std::optional<GameHooks::LevelKind> kind = GameHooks::levelKind ? GameHooks::levelKind() : std::nullopt;
  return kind && kind->rocket && !kind->attack && !kind->base;
}
