#include "foundation/ads/admanager.h"

#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/ZKPAnalyticsService.h"
#include "foundation/sdk/ZKPInterstitials.h"
#include "foundation/sdk/ZKPJson.h"
#include "foundation/sdk/ZKPManager.h"
#include "foundation/sdk/ZKPRewardedAds.h"

ENG_COMPONENT(admanager, eng::Behaviour)

namespace {
// Both gates show an interstitial at this level index whatever the count.
constexpr int kAlwaysAdLevel = 5;

// The level index for the ad reports: the HUD's, else (the player base has
// no HUD) the stored one.
int LastMissionId() {
  if (GameHooks::hudLevelIndex)
    if (std::optional<int> level = GameHooks::hudLevelIndex()) return *level;
  return eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
}

void SendRvClicked(const std::string& location) {
  ZKPJson::Dictionary params{
      {"location", location}, {"adReady", ZKPManager::IsRewardAdReady() ? 1 : 0}, {"lastMissionID", LastMissionId()}};
  ZKPAnalyticsService::LogCustomEvent("rvClicked", params);
}

void SendRvWatched(const std::string& location) {
  ZKPJson::Dictionary params{{"location", location}, {"lastMissionID", LastMissionId()}};
  ZKPAnalyticsService::LogCustomEvent("rvWatched", params);
}

// Game time stops and all sound goes off while an ad plays.
void PauseForAd() {
  eng::Time::set_timeScale(0);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Mute(true);
}

// Game time runs again and sound comes back unless the player turned it off.
void ResumeAfterAd() {
  eng::Time::set_timeScale(1);
  if (AudioManager* audio = AudioManager::instance.get()) audio->AdsMute();
}

// The SDK shows one ad at a time and closes a pending one when the next is
// shown; closing it here first lets its restore run before the next pause.
void ClosePendingAds() {
  ZKPRewardedAds::CompletePending();
  ZKPInterstitials::CompletePending();
}

void OpenStarCrate() {
  if (GameHooks::openLootBox) GameHooks::openLootBox(0, false);
}
}  // namespace

void admanager::Awake() {
  // The first manager keeps its count for the whole run.
  (void)FirstInstance::Claim(Instance, this);
}

int admanager::IntervalLength() const {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab ? ab->inter_levels_played_eb() : 0;
}

bool admanager::IsFifthLevel() const { return LastMissionId() == kAlwaysAdLevel; }

void admanager::ShowLevelInterstitialAds(std::function<void()> act) {
  if (adIntervalCount >= IntervalLength() || IsFifthLevel()) {
    adIntervalCount = 0;
    ShowInterstitialAds(kLevelWinLocation, std::move(act));
    return;
  }
  if (act) act();
  ++adIntervalCount;
}

void admanager::ShowLootBoxInterstitialAds(const std::string& location) {
  if (adIntervalCount < IntervalLength() && !IsFifthLevel()) {
    OpenStarCrate();
    ++adIntervalCount;
    return;
  }
  adIntervalCount = 0;
  ShowInterstitialAds(location, [] {
    eng::Debug::LogWarning("这里是 loot box win 的 interstitial 广告");
    OpenStarCrate();
  });
}

void admanager::ShowInterstitialAds(const std::string& location, std::function<void()> act) {
  if (NoAdsFlag::IsOn()) {
    // The player was granted no ads: the continuation runs as after a closed ad.
    eng::Debug::Log("admanager:: no ads granted; interstitial '" + location + "' not shown");
    if (act) act();
    return;
  }
  ClosePendingAds();
  PauseForAd();
  // Time and sound come back on every close, whatever the continuation does.
  ZKPManager::ShowInterstitialAd(location, [act = std::move(act)] {
    ResumeAfterAd();
    if (act) act();
  });
}

RewardPayment::Route admanager::PayForReward(RewardPayment::Request request) {
  RewardPayment::Ways ways;
  ways.wallet = RewardPayment::SceneWallet();
  eng::Ref<admanager> self = this;
  ways.playVideo = [self](const std::string& placement, std::function<void(bool)> onClosed) {
    admanager* ads = self.get();
    return ads && ads->PlayRVReward(false, placement, std::move(onClosed));
  };
  return RewardPayment::Pay(ways, std::move(request));
}

bool admanager::OnRewardButtonClicked(const std::string& location, std::function<void(bool)> onComplete,
                                      eng::GameObject* Obj, bool isCamera) {
  RewardPayment::Request request;
  request.placement = location;
  request.onEarned = [onComplete](RewardPayment::Means) {
    if (onComplete) onComplete(true);
  };
  request.onDeclined = [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(false);
  };
  request.badgeMarker = Obj;
  request.cameraBadge = isCamera;
  (void)PayForReward(std::move(request));
  return false;
}

bool admanager::PlayRVReward(bool, const std::string& location, std::function<void(bool)> onComplete) {
  // Without the SDK facade no video can be ready.
  if (!ZKPManager::Instance || !ZKPRewardedAds::IsReady()) {
    eng::Time::set_timeScale(1);
    if (GameHooks::noVideoNotice) GameHooks::noVideoNotice();
    return false;
  }
  RvClickedEvent(location);
  ClosePendingAds();
  PauseForAd();
  ZKPManager::ShowRewardingAd(location, [location, onComplete = std::move(onComplete)](bool success) {
    eng::Debug::Log(std::string("Rewarded Ad: ") + (success ? "True" : "False"));
    ResumeAfterAd();
    if (success) SendRvWatched(location);
    if (onComplete) onComplete(success);
  });
  return true;
}

bool admanager::PlayRingRV(bool isShown, const std::string& location, std::function<void(bool)> onComplete) {
  return PlayRVReward(isShown, location, std::move(onComplete));
}

void admanager::RvClickedEvent(const std::string& location) { SendRvClicked(location); }

void admanager::RvWatchedEvent(const std::string& location) { SendRvWatched(location); }
