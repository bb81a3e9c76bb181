#pragma once
// Test hooks of the device module: the fake wall clock, reachability, the
// haptics log and the scriptable native side, all of the current run.

#include "engine/device/FakeClock.h"
#include "engine/device/Haptics.h"
#include "engine/device/OpenedUrls.h"
#include "engine/device/Reachability.h"
#include "engine/device/Screen.h"
#include "engine/device/WallClock.h"
#include "engine/device/native/FakeSdk.h"

namespace eng::testing::device {

// Installs the run's fake clock and returns it for Set/Advance.
inline FakeClock& UseFakeClock() { return WallClock::UseFake(); }
inline void SetReachability(NetworkReachability r) { Reachability::Set(r); }
// The native side of this run: remote values, fetch completion, ad
// availability and closes, consent, and the logs of what the game called.
inline native::FakeSdk& Sdk() { return native::FakeSdk::Get(); }

}  // namespace eng::testing::device
