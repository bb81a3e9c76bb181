/*
 * Joins one shared A/B gate with the switch held in each configuration asset. A missing A/B
 * holder, a gate that is off or an unassigned asset reads as off or 0, so callers need no null
 * checks of their own for these.
 */
#include "shop/daily/DailyRewardConfigHub.h"

#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_ASSET(DailyRewardAdReductionConfig, eng::Asset)
ENG_FIELDS(DailyRewardAdReductionConfig, _enableAdReduction, _reductionPercent)
ENG_ASSET(DailyRewardClaimWindowConfig, eng::Asset)
ENG_FIELDS(DailyRewardClaimWindowConfig, _enableClaimWindow)
ENG_ASSET(DailyRewardEntryPopupConfig, eng::Asset)
ENG_FIELDS(DailyRewardEntryPopupConfig, _enableAutoPopupOnEntry)

ENG_COMPONENT(DailyRewardConfigHub, eng::Behaviour)
ENG_FIELDS(DailyRewardConfigHub, _adReductionConfig, _claimWindowConfig, _entryPopupConfig)

bool DailyRewardConfigHub::IsFeatureSetEnabled() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->reward_timer_rv();
}

bool DailyRewardConfigHub::AdReductionEnabled() const {
  const DailyRewardAdReductionConfig* c = _adReductionConfig.get();
  return IsFeatureSetEnabled() && c && c->EnableAdReduction();
}

float DailyRewardConfigHub::AdReductionPercent() const {
  const DailyRewardAdReductionConfig* c = _adReductionConfig.get();
  // Groups as (gate && c) ? percent : 0. The asset's own enable switch is not consulted, so a
  // caller must also test AdReductionEnabled before acting on the percent.
  return IsFeatureSetEnabled() && c ? c->ReductionPercent() : 0.f;
}

bool DailyRewardConfigHub::ClaimWindowEnabled() const {
  const DailyRewardClaimWindowConfig* c = _claimWindowConfig.get();
  return IsFeatureSetEnabled() && c && c->EnableClaimWindow();
}

bool DailyRewardConfigHub::EntryPopupEnabled() const {
  const DailyRewardEntryPopupConfig* c = _entryPopupConfig.get();
  return IsFeatureSetEnabled() && c && c->EnableAutoPopupOnEntry();
}
