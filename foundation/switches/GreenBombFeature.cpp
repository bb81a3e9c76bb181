/*
 * Reads the bomb-order experiment and recognises bombs by name to decide whether two neighbours
 * must trade places. Names are normalised first, then matched against fire and green fragments,
 * and NeedsSwap compares the order found with the order wanted. The value of the experiment is not
 * applied here: callers read it with TryGetEnabled and pass it on as greenFirst.
 */
#include "foundation/switches/GreenBombFeature.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"

namespace {

struct GreenBombFeatureState final : eng::RuntimeService {
  eng::Ref<OV_RemoteConfigHelper> cachedRemoteConfigHelper;
};

OV_RemoteConfigHelper* FindRemoteConfigHelper() {
  auto& cached = eng::Runtime::Get().Service<GreenBombFeatureState>().cachedRemoteConfigHelper;
  // The scene search runs only when neither the cached reference nor the registered instance gives
  // a helper. A failed search caches null, so the next call looks again.
  if (OV_RemoteConfigHelper* alive = cached.get()) return alive;
  OV_RemoteConfigHelper* found = OV_RemoteConfigHelper::Instance.get();
  if (!found) found = eng::Object::FindObjectOfType<OV_RemoteConfigHelper>();
  cached = found;
  return found;
}

bool Contains(const std::string& key, std::string_view part) { return key.find(part) != std::string::npos; }
bool StartsWith(const std::string& key, std::string_view part) { return key.rfind(part, 0) == 0; }

}  // namespace

// The A/B holder wins over the helper. A false return means no source was found, which differs
// from a value that was read as false.
bool GreenBombFeature::TryGetEnabled(bool& enabled) {
  if (const ABmanager* ab = ABmanager::Instance.get()) {
    enabled = ab->ex_green_bomb();
    return true;
  }
  if (const OV_RemoteConfigHelper* helper = FindRemoteConfigHelper()) {
    enabled = helper->GetBool("ex_green_bomb", false);
    return true;
  }
  enabled = false;
  return false;
}

std::string GreenBombFeature::NormalizeBombKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    // Only ASCII letters and digits survive, independent of locale: "M-2 Gas" becomes "m2gas",
    // which IdentifyBomb takes as Green. A name without any gives an empty key and so Unknown.
    if (c >= 'A' && c <= 'Z')
      key.push_back(static_cast<char>(c - 'A' + 'a'));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      key.push_back(c);
  }
  return key;
}

GreenBombFeature::BombIdentity GreenBombFeature::IdentifyBomb(std::string_view name) {
  const std::string key = NormalizeBombKey(name);
  if (key.empty()) return BombIdentity::Unknown;
  // The fire tests come first: a name matching both is the fire bomb.
  if (Contains(key, "fire") || Contains(key, "rocket1") || Contains(key, "1firerocket") || StartsWith(key, "m1") ||
      StartsWith(key, "var1") || Contains(key, "selected1") || Contains(key, "selecetd1"))
    return BombIdentity::Fire;
  if (Contains(key, "gas") || Contains(key, "green") || Contains(key, "rocket2") || Contains(key, "2gasrocket") ||
      StartsWith(key, "m2") || StartsWith(key, "var2") || Contains(key, "selected2"))
    return BombIdentity::Green;
  return BombIdentity::Unknown;
}

// Unknown or equal identities are left alone. For Fire then Green with greenFirst true,
// isGreenFirst is false, the two differ and a swap is needed; with greenFirst false they agree.
bool GreenBombFeature::NeedsSwap(BombIdentity first, BombIdentity second, bool greenFirst) {
  if (first == BombIdentity::Unknown || second == BombIdentity::Unknown || first == second) return false;
  const bool isGreenFirst = first == BombIdentity::Green;
  return isGreenFirst != greenFirst;
}

int GreenBombFeature::ResolveFirstTwoIndexForGreenFirstDefault(int index, bool greenFirst) {
  // With greenFirst false, 0 gives 1, 1 gives 0 and 2 stays 2; negative indexes also pass through
  // unchanged.
  if (greenFirst) return index;
  if (index == 0) return 1;
  if (index == 1) return 0;
  return index;
}
