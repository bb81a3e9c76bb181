/*
 * Enabling the component, RvImpressionEvent and CallImpression all end in the static Report, which
 * builds the parameters and logs the event.
 */
#include "foundation/RvImpressCaller.h"

#include "engine/scene/Reflection.h"
#include "foundation/ZKPAnalyticsService.h"
#include "foundation/ZKPJson.h"
#include "foundation/ZKPManager.h"

void RvImpressCaller::OnEnable() {
  if (!startcallOff) RvImpressionEvent(EventName);
}

void RvImpressCaller::RvImpressionEvent(std::string location) { Report(std::move(location)); }

void RvImpressCaller::Report(std::string location) {
  // Without a manager the impression is dropped, not queued for later.
  if (!ZKPManager::Instance) return;
  ZKPJson::Dictionary params{{"location", std::move(location)}, {"adReady", ZKPManager::IsRewardAdReady() ? 1 : 0}};
  ZKPAnalyticsService::LogCustomEvent("rvImpression", params);
}

// Joined without a separator: EventName "shop" with addVal "_2" reports "shop_2".
void RvImpressCaller::CallImpression(std::string addVal) { RvImpressionEvent(EventName + addVal); }

ENG_COMPONENT(RvImpressCaller, eng::Behaviour)
ENG_FIELDS(RvImpressCaller, EventName, startcallOff)
ENG_METHODS(RvImpressCaller, RvImpressionEvent, CallImpression)
