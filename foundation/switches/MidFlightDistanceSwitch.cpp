#include "foundation/switches/MidFlightDistanceSwitch.h"

#include "engine/core/Runtime.h"

namespace {

struct MidFlightDistanceSwitchState final : eng::RuntimeService {
  std::optional<bool> forceEnabled;
};

MidFlightDistanceSwitchState& State() { return eng::Runtime::Get().Service<MidFlightDistanceSwitchState>(); }

}  // namespace

std::optional<bool> MidFlightDistanceSwitch::ForceEnabled() { return State().forceEnabled; }
void MidFlightDistanceSwitch::SetForceEnabled(std::optional<bool> value) { State().forceEnabled = value; }
bool MidFlightDistanceSwitch::IsEnabled(bool defaultValue) { return State().forceEnabled.value_or(defaultValue); }
