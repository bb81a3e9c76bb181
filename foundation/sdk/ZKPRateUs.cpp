/*
 * Asks the native rate-us service whether to prompt and shows its popup, or answers the rate
 * button according to whether the network is reachable.
 */
#include "foundation/sdk/ZKPRateUs.h"

#include "engine/device/Reachability.h"
#include "engine/device/native/NativeService.h"
#include "foundation/sdk/ZKPAnalytics.h"
#include "foundation/sdk/ZKPCore.h"

namespace {
eng::native::Service* Native() { return ZKPCore::NativeService("getRateUs", "ZKPRateUs", "rate us"); }
}  // namespace

void ZKPRateUs::Popup() {
  eng::native::Service* native = Native();
  if (!native) return;
  const eng::native::Value answer = native->Call("shouldSuggest");
  const bool* suggest = answer.AsBool();
  if (suggest && *suggest) native->Call("showPopup");
}

void ZKPRateUs::Button() {
  eng::native::Service* native = Native();
  if (eng::Reachability::Current() != eng::NetworkReachability::NotReachable) {
    if (native) native->Call("openStore");
    return;
  }
  // Logged outside the null check, so an offline tap is recorded even when there is no native
  // service to show the message.
  ZKPAnalytics::LogEvent(2, "rateUsButton", nullptr, false, true);
  if (native) native->Call("showNoConnection");
}
