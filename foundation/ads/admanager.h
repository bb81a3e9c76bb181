#pragma once
// The ad rules of the game: when an interstitial is shown between levels and
// before a loot crate, and every rewarded video. A held skip ticket replaces
// a rewarded video; while an ad plays, game time stops (time scale 0) and all
// sound is muted, and both come back when the ad closes. One live manager per
// run, kept across scene loads, so the interstitial interval counts across
// scenes.
//
// Ad placements (location strings handed to the SDK):
//   interstitials: "Level Win" (level end), "LootBox Win" (crate after a win);
//   rewarded, through OnRewardButtonClicked: "PlaneRevive", "level Fail _ Skip",
//   "Instant_LootBox", "BOSSFIGHT_RV", "Get50BrickRV", "Get1CardRV",
//   "Double_Cards", "Mutiplier_Money", "Mutiplier_Brick" (camera badge),
//   "UpgradeStatFreeRV_" + Fuel/Damage/Income (camera badge),
//   category + "LevelUp", "RVAccess" + item or "specialPlaneUnlockRV",
//   "FreeRestore", "RVAttackLevel", "Nextday_dailyrewards", "extraCrateRV ",
//   "RewardFill_" + reward, "Epic Skin"/"Common Skin" + location + "Shop",
//   "DoubleGun";
//   rewarded, video only: "Level_Gate" (PlayRingRV), "DailyReward_ClaimX2",
//   "DailyReward_Accelerate" (PlayRVReward).

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ads/RewardPayment.h"

class admanager : public eng::Behaviour {
 public:
  static inline eng::Ref<admanager> Instance;

  static constexpr const char* kLevelWinLocation = "Level Win";
  static constexpr const char* kLootBoxWinLocation = "LootBox Win";

  // Level ends and crate openings passed without an interstitial since the
  // last one; shared by both gates, in memory only.
  int adIntervalCount = 0;

  void Awake() override;

  // The level-end gate. `act` continues to the next level; it runs after the
  // interstitial closes, or at once when none is due.
  void ShowLevelInterstitialAds(std::function<void()> act);
  // The crate gate: the interstitial at `location` when due, then the star
  // crate; or the crate at once.
  void ShowLootBoxInterstitialAds(const std::string& location);
  // Pauses and mutes, and shows an interstitial at `location` without a gate;
  // `act` runs when it closes.
  void ShowInterstitialAds(const std::string& location, std::function<void()> act);

  // The entry of every reward button: pays for `request` with the scene's
  // skip tickets or, without one, the rewarded video (RewardPayment::Pay).
  RewardPayment::Route PayForReward(RewardPayment::Request request);
  // The same for a button that hears of the result as one flag: spends a
  // held skip ticket in place of the video (onComplete(true) at once, the
  // spend badge plays at Obj; the camera badge when isCamera), else plays the
  // video (onComplete with whether it was watched). Always false.
  bool OnRewardButtonClicked(const std::string& location, std::function<void(bool)> onComplete, eng::GameObject* Obj,
                             bool isCamera);
  // A reward button of a component: OnRewardButtonClicked on the live
  // manager, calling the component's member with whether the reward was
  // earned, unless the component is destroyed by then. Nothing happens
  // without a manager.
  template <class T>
  static void RewardButtonFor(const std::string& location, T* owner, void (T::*onDone)(bool), eng::GameObject* Obj,
                              bool isCamera = false) {
    admanager* ads = Instance.get();
    if (!ads) return;
    eng::Ref<T> self = owner;
    ads->OnRewardButtonClicked(
        location,
        [self, onDone](bool ok) {
          if (T* o = self.get()) (o->*onDone)(ok);
        },
        Obj, isCamera);
  }
  // The same for a component that hears what paid for an earned reward
  // (nothing when it is declined).
  template <class T>
  static void RewardButtonFor(const std::string& location, T* owner, void (T::*onEarned)(RewardPayment::Means),
                              eng::GameObject* Obj, bool isCamera = false) {
    admanager* ads = Instance.get();
    if (!ads) return;
    eng::Ref<T> self = owner;
    RewardPayment::Request request;
    request.placement = location;
    request.onEarned = [self, onEarned](RewardPayment::Means means) {
      if (T* o = self.get()) (o->*onEarned)(means);
    };
    request.badgeMarker = Obj;
    request.cameraBadge = isCamera;
    (void)ads->PayForReward(std::move(request));
  }
  // The rewarded video itself, without a ticket. onComplete gets whether the
  // reward was earned; it is not called when no video is ready (the shop's
  // no-video notice shows instead). `isShown` is not read. True when the
  // video was asked for, so that onComplete runs once (at once when the SDK
  // cannot show it).
  bool PlayRVReward(bool isShown, const std::string& location, std::function<void(bool)> onComplete);
  // The same, for the video gates of the course.
  bool PlayRingRV(bool isShown, const std::string& location, std::function<void(bool)> onComplete);

  // "rvClicked" / "rvWatched" for `location`.
  void RvClickedEvent(const std::string& location);
  void RvWatchedEvent(const std::string& location);

 private:
  int IntervalLength() const;
  bool IsFifthLevel() const;
};
