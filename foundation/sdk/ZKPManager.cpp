/*
 * Connects the game to the SDK through one manager component and a set of static calls. Awake
 * claims the single instance, hooks the remote-values event and starts the SDK; Start adds the
 * remaining listeners, and OnDestroy takes them all off again. When the remote values are ready,
 * LoadAB hands over to the level loader. The static calls forward to the SDK's classes or, through
 * CallNative, straight to a native service, and most need no live manager.
 */
#include "foundation/sdk/ZKPManager.h"

#include "engine/core/GameObject.h"
#include "engine/device/Reachability.h"
#include "engine/device/native/NativeService.h"
#include "engine/loop/Application.h"
#include "engine/scene/Reflection.h"
#include "foundation/GameHooks.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/ZKPBanners.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/sdk/ZKPInterstitials.h"
#include "foundation/sdk/ZKPRateUs.h"
#include "foundation/sdk/ZKPRewardedAds.h"

namespace {
// The game supplies this hook; while it is unset there is simply no loader.
eng::Behaviour* FindLevelLoader() { return GameHooks::sceneLoader.find ? GameHooks::sceneLoader.find() : nullptr; }
}  // namespace

void ZKPManager::Awake() {
  // The first manager keeps serving; a later copy removes only itself.
  if (!FirstInstance::Claim(Instance, this, FirstInstance::Refused::ComponentOnly)) return;
  // Stays false on a refused copy, whose Start and OnDestroy then do nothing and leave the first
  // manager's listeners alone.
  registered_ = true;
  lvlLoader = FindLevelLoader();
  // Hooked before Setup, because Setup starts the remote fetch and LoadAB must not miss its
  // answer.
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &ZKPManager::LoadAB);
  Setup();
}

void ZKPManager::Start() {
  if (!registered_) return;
  // Objects of the same scene built after this one are only found now.
  if (!lvlLoader) lvlLoader = FindLevelLoader();
  // Log lines and SDK events from before this point, those of Setup included, do not reach the
  // manager.
  Subscribe(true);
}

void ZKPManager::OnDestroy() {
  if (!registered_) return;
  Subscribe(false);
  OV_RemoteConfigHelper::OnRemoteReady -= eng::Bind(this, &ZKPManager::LoadAB);
}

// Adds or removes the whole set from one list, so the two directions cannot drift apart. The guard
// makes a repeated call harmless; without it a second add would hook each listener twice.
void ZKPManager::Subscribe(bool add) {
  if (subscribed_ == add) return;
  subscribed_ = add;
  // Removal works with a freshly bound listener, so it must name the same object and method as the
  // one that was added.
  auto hook = [add](auto& event, auto listener) {
    if (add)
      event += listener;
    else
      event -= listener;
  };
  hook(ZKPCore::OnGameMusicPauseEvent, eng::Bind(this, &ZKPManager::OnGameMusicPause));
  hook(ZKPCore::OnNewSessionEvent, eng::Bind(this, &ZKPManager::OnNewSession));
  hook(ZKPBanners::OnBannerReadyEvent, eng::Bind(this, &ZKPManager::OnBannerReady));
  hook(ZKPBanners::OnBannerStatusEvent, eng::Bind(this, &ZKPManager::OnBannerStatus));
  hook(ZKPBanners::OnBannerModalShownEvent, eng::Bind(this, &ZKPManager::OnBannerModalShown));
  hook(ZKPBanners::OnBannerModalClosedEvent, eng::Bind(this, &ZKPManager::OnBannerModalClosed));
  hook(ZKPCore::OnPromotionReadyEvent, eng::Bind(this, &ZKPManager::OnPromotionReady));
  hook(ZKPRewardedAds::OnRewardedReadyEvent, eng::Bind(this, &ZKPManager::OnRewardedReady));
  hook(ZKPInterstitials::OnInterstitialReadyEvent, eng::Bind(this, &ZKPManager::OnInterstitialReady));
  hook(ZKPCore::OnConsentModeReadyEvent, eng::Bind(this, &ZKPManager::OnConsentModeReady));
  hook(eng::Application::lowMemory, eng::Bind(this, &ZKPManager::OnApplicationLowMemory));
  hook(eng::Debug::logMessageReceived, eng::Bind(this, &ZKPManager::HandleLog));
}

// Looks for the loader once more, as the remote values may arrive before Start or after the loader
// found earlier is gone. With no loader, or no load hook, nothing happens.
void ZKPManager::LoadAB() {
  if (!lvlLoader) lvlLoader = FindLevelLoader();
  if (eng::Behaviour* loader = lvlLoader.get())
    if (GameHooks::sceneLoader.load) GameHooks::sceneLoader.load(*loader);
}

void ZKPManager::Setup() { ZKPCore::Setup(); }

// Receives log messages of whatever type, not just exceptions, despite the wording of the crumb;
// the type is appended at the end. As only the last 100 crumbs are kept, a busy log pushes older
// ones out. LeaveBreadcrumb itself logs nothing, so this listener does not trigger itself.
void ZKPManager::HandleLog(std::string message, std::string stackTrace, eng::LogType type) {
  std::string crumb = "ZKP_Breadcrumb:: HandleException:: Exception = ";
  crumb.append(message).append(", stackTrace = ").append(stackTrace).append(", type = ").append(eng::LogTypeName(type));
  ZKPCore::LeaveBreadcrumb(std::move(crumb));
}

void ZKPManager::OnApplicationLowMemory() { ZKPCore::LeaveBreadcrumb("ZKP_Breadcrumb:: OnApplicationLowMemory..."); }

bool ZKPManager::IsRewardAdReady() { return ZKPRewardedAds::IsReady(); }

bool ZKPManager::ShowRewardingAd(std::string_view location, std::function<void(bool)> onComplete) {
  return ZKPRewardedAds::Show(location, std::move(onComplete));
}

bool ZKPManager::ShowInterstitialAd(std::string_view location, std::function<void()> onContinueAction) {
  return ZKPInterstitials::Show(location, std::move(onContinueAction));
}

// True once either choice, NPA or PA, is recorded; for another consent value there is nothing to
// show.
bool ZKPManager::ShouldShowPrivacySettings() {
  const auto consent = ZKPPrivacySettings::CustomConsentGetConsent();
  return consent == ZKPPrivacySettings::ConsentType::NPA || consent == ZKPPrivacySettings::ConsentType::PA;
}

void ZKPManager::ShowPrivacySettings(std::function<void()> closedAction) {
  ZKPPrivacySettings::ShowPrivacySettings(std::move(closedAction));
}

// The link is a field of the live manager, so without an instance no page opens.
void ZKPManager::ShowPrivacyPolicy() {
  if (ZKPManager* manager = Instance.get()) eng::Application::OpenURL(manager->PrivacyPolicyLink);
}

void ZKPManager::ShowTermsOfUse() {
  if (ZKPManager* manager = Instance.get()) eng::Application::OpenURL(manager->TermsOfUseLink);
}

void ZKPManager::ShowRateUsPopup() { ZKPRateUs::Popup(); }
void ZKPManager::ClickRateUsButton() { ZKPRateUs::Button(); }

void ZKPManager::SetConsent(ZKPPrivacySettings::ConsentType consent) { ZKPPrivacySettings::SetConsent(consent); }

// Only PA counts; NPA and every other value give false.
bool ZKPManager::IsPersonalizedAdsConsent() {
  return ZKPPrivacySettings::CustomConsentGetConsent() == ZKPPrivacySettings::ConsentType::PA;
}

void ZKPManager::ForgetUser() { ZKPPrivacySettings::ForgetUser(); }
bool ZKPManager::ShouldShowAgeGate() { return ZKPPrivacySettings::ShouldShowAgeGate(); }
void ZKPManager::SetAge(int age) { ZKPPrivacySettings::SetAge(age); }

// Goes by the reported network state alone: anything but NotReachable counts, whichever kind of
// connection it is.
bool ZKPManager::IsInternetReachable() {
  return eng::Reachability::Current() != eng::NetworkReachability::NotReachable;
}

namespace {
// Sends one request and drops its answer, so callers cannot tell whether it succeeded. Without the
// service, only the first failure for that getter is logged. The argument list lives until the
// call returns, which is as long as the span over it is used here.
void CallNative(std::string_view getter, std::string_view feature, std::string_view method,
                std::initializer_list<eng::native::Value> args = {}) {
  if (eng::native::Service* native = ZKPCore::NativeService(getter, "ZKPManager", feature))
    native->Call(method, std::span<const eng::native::Value>(args.begin(), args.size()));
}
}  // namespace

void ZKPManager::ShowPromotions() { CallNative("getPromotions", "promotions", "show"); }
void ZKPManager::GameServicesSignIn() { CallNative("getGameServices", "game services", "signIn"); }
void ZKPManager::GameServicesSignOut() { CallNative("getGameServices", "game services", "signOut"); }
void ZKPManager::UnlockAchievement(std::string_view achievementId) {
  CallNative("getGameServices", "game services", "unlockAchievement", {eng::native::Value(achievementId)});
}
// The native side receives the arguments by position: leaderboard first, then score.
void ZKPManager::SubmitScore(std::string_view leaderboardId, int score) {
  CallNative("getGameServices", "game services", "submitScore",
             {eng::native::Value(leaderboardId), eng::native::Value(score)});
}
void ZKPManager::ShowAchievements() { CallNative("getGameServices", "game services", "showAchievements"); }
void ZKPManager::ShowLeaderboards() { CallNative("getGameServices", "game services", "showLeaderboards"); }

// LoadAB and Setup are listed by name for reflection, so renaming either means changing this list
// too.
ENG_COMPONENT(ZKPManager, eng::Behaviour)
ENG_METHODS(ZKPManager, LoadAB, Setup)
