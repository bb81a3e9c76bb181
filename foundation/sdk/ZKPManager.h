#pragma once
// The game's facade over the publisher SDK: one live instance per run, in the
// first scene, kept across scene loads. It starts the SDK, loads the first
// level scene when the remote values are ready, shows ads with completion
// callbacks, opens the privacy screens and the rate-us prompt, and passes
// every log line to the SDK's crash reporter as a breadcrumb.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "foundation/sdk/ZKPPrivacySettings.h"

class ZKPManager : public eng::Behaviour {
 public:
  static inline eng::Ref<ZKPManager> Instance;

  // The scene's level loader (found through GameHooks::sceneLoader).
  eng::Ref<eng::Behaviour> lvlLoader;
  std::string PrivacyPolicyLink = "https://publisher.example/privacy-policy";
  std::string TermsOfUseLink = "https://publisher.example/terms-of-use";

  // Declared for game code; nothing raises them.
  eng::Delegate<void()> OnGDPRConsentFormReadyEvent;
  eng::Delegate<void()> OnMoreAppsReadyEvent;
  eng::Delegate<void()> OnNativeCampaignActualShow;
  eng::Delegate<void()> OnNativeCampaignActualHide;
  eng::Delegate<void()> OnGPGSLogin;
  eng::Delegate<void()> OnGPGSLogout;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The first level scene, through the level loader (which ignores repeats).
  void LoadAB();
  void Setup();

  // Ads. The callback runs exactly once: at once (rewarded: with false) when
  // the ad is not shown, else when it closes.
  static bool IsRewardAdReady();
  static bool ShowRewardingAd(std::string_view location, std::function<void(bool)> onComplete);
  static bool ShowInterstitialAd(std::string_view location, std::function<void()> onContinueAction);

  // Privacy and rate-us.
  static bool ShouldShowPrivacySettings();
  static void ShowPrivacySettings(std::function<void()> closedAction = nullptr);
  static void ShowPrivacyPolicy();
  static void ShowTermsOfUse();
  static void ShowRateUsPopup();
  static void ClickRateUsButton();

  // Further SDK operations, forwarded as they are.
  static void SetConsent(ZKPPrivacySettings::ConsentType consent);
  static bool IsPersonalizedAdsConsent();
  static void ForgetUser();
  static bool ShouldShowAgeGate();
  static void SetAge(int age);
  static bool IsInternetReachable();
  static void ShowPromotions();
  static void GameServicesSignIn();
  static void GameServicesSignOut();
  static void UnlockAchievement(std::string_view achievementId);
  static void SubmitScore(std::string_view leaderboardId, int score);
  static void ShowAchievements();
  static void ShowLeaderboards();

 private:
  void HandleLog(std::string message, std::string stackTrace, eng::LogType type);
  void OnApplicationLowMemory();
  // The SDK's events; the manager has nothing to do on them.
  void OnGameMusicPause(bool) {}
  void OnNewSession() {}
  void OnBannerReady() {}
  void OnBannerStatus(float) {}
  void OnBannerModalShown() {}
  void OnBannerModalClosed() {}
  void OnPromotionReady() {}
  void OnRewardedReady(bool) {}
  void OnInterstitialReady(bool) {}
  void OnConsentModeReady() {}
  void Subscribe(bool add);

  bool registered_ = false;
  bool subscribed_ = false;
};
