#pragma once
// Whether the device can reach the internet. The headless build has no
// network probe: it reports a local-area connection unless told otherwise.

#include "engine/core/reflect/Record.h"

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct Reachability {
  static NetworkReachability Current();
  // Overrides the answer for the rest of this run (tests, the runner).
  static void Set(NetworkReachability r);
};

}  // namespace eng

ENG_ENUM(eng::NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)
