// The shop manager's daily-calendar hooks: the flags of one run of the app,
// the day counter, the entry popup at the first menu entry, the panel's
// open, close and claim buttons and the daily skin.
#include "engine/core/Debug.h"
#include "engine/core/reflect/Registration.h"
#include "engine/math/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/GameHooks.h"
#include "foundation/StoredValues.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryUI.h"
#include "shop/daily/DailyReward.h"
#include "shop/daily/DailyRewardConfigHub.h"
#include "shop/daily/DailyRewardRules.h"
#include "shop/daily/DailyTimer.h"
#include "shop/shopmanager.h"
#include "shop/skins/shopItems.h"
#include "shop/stage/shopObj.h"
#include "shop/store/IapCanvas.h"

// The flags of one run of the app are cleared before the first scene loads.
ENG_REGISTRATION_STEP([] {
  eng::Startup::Register("shopmanager.ResetDailyRewardSessionState", &shopmanager::ResetDailyRewardSessionState);
})

std::optional<int> shopmanager::HudLevel() {
  return GameHooks::hudLevelIndex ? GameHooks::hudLevelIndex() : std::nullopt;
}

void shopmanager::ResetDailyRewardSessionState() {
  isDailyOpen = false;
  _entryPopupHandledThisSession = false;
}

void shopmanager::GetPrefs() {
  // A stored count outside the calendar is fitted to it (logged, the row kept aside).
  dayNoPref = StoredValues::PrefLevel(DayNoPrefKey, 0, 0, DailyRewardRules::kDays, "shopmanager");
  skinShopindiPref = eng::Prefs::GetInt(SkinShopIndiPrefKey, -1);
}

void shopmanager::SavePrefs(const std::string& key, int value) { eng::Prefs::SetInt(key, value); }

void shopmanager::Start() {
  if (isPlayerBase) return;
  HideShopPanelAtStart();
  ShowNewSkinMarker();
  // The skin cards know by now whether the armory store owns their skins.
  EnsureShopItemsInitialized();
  if (_entryPopupHandledThisSession) {
    _entryPopupHandled = true;
    return;
  }
  const std::optional<int> level = HudLevel();
  if (!isDailyOpen && level && *level == DailyRewardUnlockLevel) {
    isDailyOpen = true;
    OpenDailyRewardInternal(true, true);
    _entryPopupHandled = true;
    _entryPopupHandledThisSession = true;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("dailyreward");
    return;
  }
  TryAutoOpenDailyRewardOnEntry();
}

// ---- switches ----

bool shopmanager::IsDailyRewardEntryPopupEnabled() const {
  if (const DailyRewardConfigHub* hub = _dailyRewardConfigHub.get()) return hub->EntryPopupEnabled();
  return DailyRewardConfigHub::IsFeatureSetEnabled();
}

bool shopmanager::IsDailyRewardClaimWindowEnabled() const {
  if (const DailyRewardConfigHub* hub = _dailyRewardConfigHub.get()) return hub->ClaimWindowEnabled();
  return DailyRewardConfigHub::IsFeatureSetEnabled();
}

bool shopmanager::IsDailyRewardBlockedForCurrentMode() const {
  const std::optional<GameHooks::LevelKind> kind = GameHooks::levelKind ? GameHooks::levelKind() : std::nullopt;
  return kind && (kind->attack || kind->base);
}

bool shopmanager::IsDailyRewardFeatureUnlocked() const {
  const std::optional<int> level = HudLevel();
  return level && *level > 2;
}

bool shopmanager::AreEntryPopupDependenciesReady() const { return HudLevel() && dailyRewardPanel; }

// ---- the entry popup ----

void shopmanager::TryAutoOpenDailyRewardOnEntry() {
  if (_entryPopupHandled || _entryPopupHandledThisSession || isDailyOpen) return;
  _entryPopupHandledThisSession = true;
  if (IsDailyRewardEntryPopupEnabled())
    StartCoroutine(OpenDailyRewardOnEntry(true));
  else
    _entryPopupHandled = true;
}

eng::Routine shopmanager::OpenDailyRewardOnEntry(bool ignoreModeBlock) {
  float waited = 0;
  while (!AreEntryPopupDependenciesReady()) {
    if (waited >= EntryPopupTimeoutSeconds) co_return;
    waited += eng::Time::unscaledDeltaTime();
    co_await eng::NextFrame{};
  }
  while (IsLoadingPanelActive()) co_await eng::NextFrame{};
  if (_entryPopupHandled || !IsDailyRewardFeatureUnlocked()) co_return;
  if (isDailyPanelOpen || (dailyRewardPanel && dailyRewardPanel->activeSelf())) {
    _entryPopupHandled = true;
    co_return;
  }
  if (!ignoreModeBlock && IsDailyRewardBlockedForCurrentMode()) co_return;
  _entryPopupHandled = true;
  OpenDailyRewardInternal(true, ignoreModeBlock);
}

// ---- the panel ----

DailyTimer* shopmanager::GetDailyTimer() {
  if (!dailyTimer && dailyRewardPanel) dailyTimer = dailyRewardPanel->GetComponentInChildren<DailyTimer>(true);
  return dailyTimer.get();
}

void shopmanager::EnsureShopItemsInitialized() {
  if (shopItemsInitialized) return;
  shopItemsInitialized = true;
  // The armory screen sets the cards up when the scene has one; else the
  // cards under the tab containers, common first.
  if (ArmoryUI* armory = armoryUI.get()) {
    armory->CheckShopItems();
    return;
  }
  for (const auto& tab : containerObj)
    if (eng::GameObject* go = tab.get())
      for (shopItems* card : go->GetComponentsInChildren<shopItems>(true)) {
        if (!card->sM) card->sM = this;
        card->SetShop();
      }
}

void shopmanager::PrepareDailyRewardPanel(bool skipBgFade) {
  EnsureShopItemsInitialized();
  DailyTimer* timer = GetDailyTimer();
  if (!timer) return;
  if (skipBgFade) timer->SetSkipBgFadeOnce();
  timer->PrepareForDisplay();
}

void shopmanager::openDailyReward() { OpenDailyRewardInternal(false, true); }

void shopmanager::OpenDailyRewardInternal(bool skipBgFade, bool ignoreModeBlock) {
  if (!ignoreModeBlock && IsDailyRewardBlockedForCurrentMode()) return;
  if (!dailyRewardPanel) {
    eng::Debug::LogWarning("shopmanager:: no daily reward panel; the calendar cannot open.", this);
    return;
  }
  PrepareDailyRewardPanel(skipBgFade);
  dailyRewardPanel->SetActive(true);
  isDailyOpen = true;
  StopPlane();
  ArmoryUI* armory = armoryUI.get();
  if (armory && armory->menuPanel) armory->menuPanel->SetActive(false);
  if (armory && armory->iapCanvas && armory->iapCanvas->menuPanel) armory->iapCanvas->menuPanel->SetActive(false);
  isDailyPanelOpen = true;
  if (DailyReward* today = dR.get()) today->CheckSkipIts(today);
}

void shopmanager::CloseDailyReward() {
  isDailyPanelOpen = false;
  if (dailyRewardPanel) dailyRewardPanel->SetActive(false);
  if (dailyRewardSkinUnlockPanel) dailyRewardSkinUnlockPanel->SetActive(false);
  MovePlane();
  ArmoryUI* armory = armoryUI.get();
  if (armory && armory->menuPanel) armory->menuPanel->SetActive(true);
  IapCanvas* store = armory ? armory->iapCanvas.get() : nullptr;
  if (store && store->menuPanel) store->menuPanel->SetActive(true);
  // A store opened over the calendar hid its button and, closing while the
  // calendar was up, left it hidden: it comes back with the menu.
  if (store && store->shopButton && store->CheckShopGroup()) store->shopButton->SetActive(true);
}

void shopmanager::GrantDailyReward() {
  if (TryOpenDailyClaimWindow()) return;
  if (DailyReward* today = dR.get())
    today->GrantReward(true);
  else
    eng::Debug::LogWarning("shopmanager:: no tile for today; nothing is granted.", this);
}

bool shopmanager::TryOpenDailyClaimWindow() {
  if (!IsDailyRewardClaimWindowEnabled()) return false;
  const DailyReward* today = dR.get();
  if (!today || today->isSpecial || !dailyRewardPanel) return false;
  DailyTimer* timer = GetDailyTimer();
  return timer && timer->TryOpenClaimWindow();
}

// ---- tiles' calls ----

shopItems* shopmanager::AssignDailySkin() {
  // Drop cards gone with their objects, then draw uniformly.
  std::erase_if(epicSkinsShopDaily, [](const eng::Ref<shopItems>& s) { return !s; });
  if (epicSkinsShopDaily.empty()) return nullptr;
  const int index = eng::Random::Range(0, static_cast<int>(epicSkinsShopDaily.size()));
  shopItems* skin = epicSkinsShopDaily[static_cast<std::size_t>(index)].get();
  epicSkinsShopDaily.erase(epicSkinsShopDaily.begin() + index);
  return skin;
}

void shopmanager::OpenDailyUnlockPanel(int skinIndex) {
  // The new skin is equipped by its unlock; the stage shows the selected
  // plane wearing it.
  if (shopObj* stage = sO.get()) stage->setObj(selectedPlaneNo, true);
  if (eng::Image* picture = dailyRewardSkinImage.get())
    if (skinIndex >= 0 && skinIndex < static_cast<int>(jetEpicMat.size())) picture->sprite = jetEpicMat[skinIndex];
  if (dailyRewardSkinUnlockPanel) dailyRewardSkinUnlockPanel->SetActive(true);
  if (DailyReward* today = dR.get()) today->CheckSkipIts(today);
}

void shopmanager::DayComplete() {
  dayNoPref += 1;
  SavePrefs(std::string(DayNoPrefKey), dayNoPref);
  eng::Debug::Log("Updated Day : " + std::to_string(dayNoPref));
}
