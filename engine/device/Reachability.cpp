/*
 * Holds a single connection state in a service of the current Runtime; Set replaces it and Current
 * reads it back.
 */
#include "engine/device/Reachability.h"

#include "engine/core/Runtime.h"

namespace eng {

namespace {
class ReachabilityService final : public RuntimeService {
 public:
  // This is the answer until Set is called in the run.
  NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};
}  // namespace

NetworkReachability Reachability::Current() { return Runtime::Get().Service<ReachabilityService>().value; }
void Reachability::Set(NetworkReachability r) { Runtime::Get().Service<ReachabilityService>().value = r; }

}  // namespace eng
