#pragma once
// The daily calendar's configuration gate: its three assets count only while
// the A/B value "3_reward_timer_rv" is on. Every property is read afresh.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "shop/daily/DailyRewardAdReductionConfig.h"
#include "shop/daily/DailyRewardClaimWindowConfig.h"
#include "shop/daily/DailyRewardEntryPopupConfig.h"

class DailyRewardConfigHub : public eng::Behaviour {
 public:
  eng::Ref<DailyRewardAdReductionConfig> _adReductionConfig;
  eng::Ref<DailyRewardClaimWindowConfig> _claimWindowConfig;
  eng::Ref<DailyRewardEntryPopupConfig> _entryPopupConfig;

  // The A/B holder exists and "3_reward_timer_rv" is on.
  static bool IsFeatureSetEnabled();
  bool AdReductionEnabled() const;
  // The asset's percent (enabled or not) behind the gate; else 0.
  float AdReductionPercent() const;
  bool ClaimWindowEnabled() const;
  bool EntryPopupEnabled() const;
};
