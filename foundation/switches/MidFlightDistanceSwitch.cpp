/*
 * Stores an optional override in the per-run state; no asset is involved, so clearing it hands the
 * decision back to each caller's default.
 */
#include "foundation/switches/MidFlightDistanceSwitch.h"

#include "foundation/switches/SwitchState.h"

namespace {
using State = SwitchState<MidFlightDistanceSwitch>;
}  // namespace

std::optional<bool> MidFlightDistanceSwitch::ForceEnabled() { return State::Get().forced; }
void MidFlightDistanceSwitch::SetForceEnabled(std::optional<bool> value) { State::Get().forced = value; }
bool MidFlightDistanceSwitch::IsEnabled(bool defaultValue) { return State::Get().forced.value_or(defaultValue); }
