/*
 * Reports that a rewarded-video placement was shown. The instance methods only choose the location
 * text; the static Report needs no component and does the sending.
 */
#include "foundation/ads/RvImpressCaller.h"

#include "engine/scene/Reflection.h"
#include "foundation/sdk/ZKPAnalyticsService.h"
#include "foundation/sdk/ZKPJson.h"
#include "foundation/sdk/ZKPManager.h"

void RvImpressCaller::OnEnable() {
  if (!startcallOff) RvImpressionEvent(EventName);
}

void RvImpressCaller::RvImpressionEvent(std::string location) { Report(std::move(location)); }

void RvImpressCaller::Report(std::string location) {
  if (!ZKPManager::Instance) return;
  // adReady is sampled now, as 1 or 0, so it tells whether a video was ready at the impression,
  // not later at a click.
  ZKPJson::Dictionary params{{"location", std::move(location)}, {"adReady", ZKPManager::IsRewardAdReady() ? 1 : 0}};
  ZKPAnalyticsService::LogCustomEvent("rvImpression", params);
}

void RvImpressCaller::CallImpression(std::string addVal) { RvImpressionEvent(EventName + addVal); }

ENG_COMPONENT(RvImpressCaller, eng::Behaviour)
ENG_FIELDS(RvImpressCaller, EventName, startcallOff)
ENG_METHODS(RvImpressCaller, RvImpressionEvent, CallImpression)
