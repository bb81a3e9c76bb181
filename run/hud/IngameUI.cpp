/*
 * Brings the run's HUD up at scene load, keeps the cash balance in step with its counter and
 * listeners, and passes shop requests on. Awake loads the saved preferences and settles which
 * result panels are in use; Start then writes the texts and wires the offers, settings and
 * tutorials from them. The balance changes here go through SetCashValue, which updates the field,
 * the counter and CashChanged listeners together. Coins of a flight change the balance in memory
 * only, and the pause and quit hooks write out what is shown. Scene links may be unset, so the
 * code tests them before use.
 */
#include "run/hud/IngameUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/MetaDataSaver.h"
#include "base/attack/AttackEndPart.h"
#include "base/metamanager.h"
#include "combat/boss/enemies/enemyManager.h"
#include "combat/endphase/endPart.h"
#include "devtools/DebugModeProtection.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/camera/ScreenDamageEffect.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "gameui/CommonCanvas.h"
#include "gameui/Settingspanel.h"
#include "progression/economy/EconomyManager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/BattleFailPanel.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/MidFlightDistanceUI.h"
#include "run/hud/levelprogress.h"
#include "run/level/ringmanager.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IAPOfferPanel.h"

// pS is absent from the field list because GetInstance() fetches it at run time. The result
// methods, such as WinMethod, are run by name after a delay, so a rename has to be carried through
// to this list and to those calls.
ENG_COMPONENT(IngameUI, eng::Behaviour)
ENG_FIELDS(IngameUI, levelNoPref, gM, rM, rC, menuPanel, gameplayPanel, fullScreenStartButton, iapPanel, LevelText,
           menuTutorialObj, TutorialObj, armorUI, skipItsText, skipItsUIObj, eM, metaM, commonUI, battleWinPanel,
           cashText, cashUIObj, bossFightActivePanel, BossSkipItsObj, battleWinPanelNew, battleFailPanelNew,
           planeFailPanelNew, winPanel, failPanel, PlanefailPanel, battleFailPanel, planFailanel, continuePanel,
           bossRewardPanel, commonPanel, popEffect, loadingPanel, failpaneltext, countdownText, planeDestroyImg,
           WhiteFlagSprite, FailSkipItsObj, planeDestorySkipItsObj, cS, sP, lP, enemyM, aEndpart, AdsStartLevel,
           _oldHealthContainer, _newHealthContainer, _oldHealthGraphic, _newHealthGraphic, healthContainer,
           _healthContainerGraphic, RocketPanel, RocketUpgradeText, _damageEffect, DoubleGunButton, doubleGunTimerText,
           doubleGunTimer, _midFlightUI, settingsPanel, eP, PlaneUpgradePanel, _bossStartUpgradeStatsPanel, sM)
ENG_METHODS(IngameUI, StartGame, DisablePlaneUpgrade, WinMethod, FailMethod, PlaneFailMethod, NORocketFailMethod,
            HideGameplayPanel, NextLevel, ReplayLevel, LoadAdsFromRVOrLootBox, CloseIAPOfferPanel, ReviveRV,
            RvSkipButton, ActivateDoubleGun, SuddenStarMove, OpenLootBoxFromShop, LoadNewLevel, JackpotBossReward,
            OpenShopMethod, GotoShop, UpdateSkipItsPos)

void IngameUI::Awake() {
  FirstInstance::Register(Instance, this);
  GetPrefs();
  ApplyHpBarSwitch();
  // A placed panel replaces both the object and its component link. When none is placed, the links
  // the scene set in winPanel and battleWinPanel stay in force; the two fail panels below follow
  // the same rule.
  if (battleWinPanelNew) {
    winPanel = battleWinPanelNew;
    battleWinPanel = battleWinPanelNew->GetComponent<BattleWinPanel>();
  }
  if (battleFailPanelNew) {
    failPanel = battleFailPanelNew;
    battleFailPanel = battleFailPanelNew->GetComponent<BattleFailPanel>();
  }
  if (planeFailPanelNew) {
    PlanefailPanel = planeFailPanelNew;
    planFailanel = planeFailPanelNew->GetComponent<BattleFailPanel>();
  }
}

void IngameUI::GetPrefs() {
  levelNoPref = StoredValues::PrefLevel(RunPrefKeys::LevelNo, 0, 0, StoredValues::kMaxLevelNo, "IngameUI");
  levelwinEventPref = eng::Prefs::GetInt("levelwinEventPref", 0);
  levelfailEventPref = eng::Prefs::GetInt("levelfailEventPref", 0);
  cashPref = StoredValues::PrefBalance(RunPrefKeys::Cash, "IngameUI");
  planeUpgradedPref = eng::Prefs::GetInt("planeUpgradedPref", 0);
  showBaseInterval = eng::Prefs::GetInt("showbaseinterval", 0);
  // Exactly 1 counts as a win or a fail. StartType() later turns these two flags into "replay",
  // "retry" or "new".
  isLevelWin = levelwinEventPref == 1;
  isLevelFail = levelfailEventPref == 1;
}

void IngameUI::GetInstance() { pS = pluginScript::Instance; }

int IngameUI::GetLevel() {
  // Callable with no HUD in the scene; the fallback uses the same bounds as GetPrefs(), so both
  // routes agree on the saved index.
  if (!Instance) return StoredValues::PrefLevel(RunPrefKeys::LevelNo, 0, 0, StoredValues::kMaxLevelNo, "IngameUI");
  return Instance->levelNoPref;
}

int IngameUI::GetDisplayLevelNo() const {
  const int n = levelNoPref + 1;
  ABmanager* ab = ABmanager::Instance.get();
  // With the switch on, each fifth level drops out of the count: index 10 gives n = 11 and shows
  // 11 - 11 / 5 = 9. A fifth level shows the same number as the one before it, since n = 9 and n =
  // 10 both give 8.
  return ab && ab->ignoeBossLevels() ? n - n / 5 : n;
}

// Relies on Awake having loaded the level index, the cash and the panel links. GetInstance() comes
// first because the attack-level call and the banner hiding below are skipped while pS is empty.
void IngameUI::Start() {
  GetInstance();
  InitializeFireModeBar();
  ABmanager* ab = ABmanager::Instance.get();
  if (LevelText) {
    if (ab && ab->upgrade_stats_eb()) {
      const int chapter = eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0);
      // Chapters start at 1 on screen: a saved 0 or 1 shows "Chapter 1", a saved 2 shows "Chapter
      // 2".
      LevelText->text = "Chapter " + std::to_string(chapter < 2 ? 1 : chapter);
    } else {
      LevelText->text = "Level " + std::to_string(GetDisplayLevelNo());
    }
  }
  if (cashText) cashText->text = std::to_string(cashPref);
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->levelNoPref = levelNoPref;
  // The scene's offer panel registers with the offer manager (the panel
  // itself stays hidden until an offer opens).
  if (IAPOfferPanel* offerPanel = iapPanel ? iapPanel->GetComponent<IAPOfferPanel>() : nullptr)
    if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->RigistView(offerPanel);
  if (const endPart* end = eP.get()) {
    // Read from the saved counters: the end part's own set-up runs only when
    // the course is laid out.
    jackPotBossNo = end->StartBossHealthMulti();
    // An empty name leaves the default "NONE" in place.
    if (std::string name = end->StartBossName(); !name.empty()) jackPotBossName = std::move(name);
  }
  if (Settingspanel* settings = sP.get()) {
    settings->CheckSound();
    settings->CheckHaptic();
  }
  // openShop is static, so a request made through GotoShop() in the previous scene is still set
  // when this one starts.
  if (openShop)
    if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) shop->OpenUnlockShop();
  // Without the tutorial's panel the menu is left up: hiding it would leave
  // the player no way to start.
  if (planeUpgradedPref == 0 && levelNoPref == 2 && PlaneUpgradePanel) {
    // Marked and saved before the tutorial opens, so quitting while it is up does not bring it
    // back at the next start.
    planeUpgradedPref = 1;
    SavePrefs("planeUpgradedPref", 1);
    EnablePlaneUpgrade();
  }
  if (IsAttackLevel() && pS) {
    // Without a save store the call is still made, with empty strings for both entry names.
    const MetaDataSaver* store = AttackStore();
    pS->enterAttackLevel(levelNoPref, store ? store->metaData.AttackEntername : "",
                         store ? store->metaData.AttackRvEntrance : "", BaseWasAttacked() ? 1 : 0);
  }
  if (pS) pS->HideBanners();
  if (menuTutorialObj) menuTutorialObj->SetActive(rM && rM->l && rM->l->StartRocket);
  // A missing ABmanager counts as the switch being off, so the ticket counter is hidden then too.
  if (!(ab && ab->newIAPs()) && skipItsUIObj) skipItsUIObj->SetActive(false);
  if (UpgradeStatsManager::IsFeatureEnabled() && fullScreenStartButton) fullScreenStartButton->SetActive(false);
  if (ShouldUseBossStartButtonOnlyUi()) EnsureBossStartButtonOnlyUiVisible();
}

void IngameUI::Update() {
  if (DebugModeProtection::IsSessionUnlocked()) DeveloperKeys();
  if (startDoubleTimer) {
    doubleGunTimer -= eng::Time::deltaTime();
    // Whole seconds are shown by dropping the fraction: 3.98 left reads "3".
    if (eng::Text* timer = doubleGunTimerText.get())
      timer->text = std::to_string(eng::RtMath::TruncToInt(doubleGunTimer));
  }
}

// Test shortcuts, polled from Update only while the debug session is unlocked. W ends the run as a
// three-star win without delay, F fails it with the plane destroyed, M and N set and clear the
// loot crate flag, and P opens an offer.
void IngameUI::DeveloperKeys() {
  using eng::KeyCode;
  if (eng::Input::GetKeyDown(KeyCode::W)) {
    starVal = 3;
    // The key also works before the run has started, when the menu panels are still up, so they
    // are hidden before the win is raised.
    if (armorUI && armorUI->menuPanel) armorUI->menuPanel->SetActive(false);
    if (menuPanel) menuPanel->SetActive(false);
    if (iapPanel) iapPanel->SetActive(false);
    Win(0);
  }
  if (eng::Input::GetKeyDown(KeyCode::M)) openLootCrate = true;
  if (eng::Input::GetKeyDown(KeyCode::N)) openLootCrate = false;
  if (eng::Input::GetKeyDown(KeyCode::F)) Fail(1, true);
  if (eng::Input::GetKeyDown(KeyCode::P)) {
    // The first level offer, shown without a take action.
    if (IAPOfferManager* offers = IAPOfferManager::Instance()) {
      // The callback can run after this HUD is gone, so it holds a Ref and tests it instead of
      // capturing the bare pointer.
      eng::Ref<IngameUI> self = this;
      offers->Open(offers->GetProductItemEntity(IAPOfferManager::basicIAPOfferAndLevel[0], 0), nullptr, [self] {
        if (self) self->CloseIAPOfferPanel();
      });
    }
  }
}

void IngameUI::SavePrefs(const std::string& name, int val) {
  eng::Prefs::SetInt(name, val);
  // The value is already written above, so false avoids a second write; this call only brings the
  // balance, counter and listeners up to date.
  if (name == RunPrefKeys::Cash) SetCashValue(val, false);
}

void IngameUI::SetCashValue(int value, bool savePrefs) {
  cashPref = value;
  if (savePrefs) eng::Prefs::SetInt(RunPrefKeys::Cash, cashPref);
  if (cashText) cashText->text = std::to_string(cashPref);
  // Raised last, so listeners that read cashPref or the preference find the new value. It fires
  // even when the value has not changed.
  CashChanged.Invoke(cashPref);
}

void IngameUI::AddCash(float val) {
  // The conversion saturates, so an oversized reward is capped instead of overflowing; 12.9 adds
  // 12.
  SetCashValue(StoredValues::AddToBalance(cashPref, eng::RtMath::SaturatingToInt(val)), true);
  if (!cashUIObj) return;
  eng::Transform* t = cashUIObj->transform();
  // The scale is forced back to 1 at the end because overlapping punches can start from an already
  // displaced scale.
  eng::tw::PunchScale(t, eng::Vec3(0.25f, 0.25f, 0.25f), 0.4f, 10, 1).OnComplete([obj = cashUIObj] {
    if (obj) obj->transform()->set_localScale(eng::Vec3::one);
  });
}

void IngameUI::ReduceCash(int amount) {
  if (amount > cashPref)
    eng::Debug::LogWarning("IngameUI:: spending " + std::to_string(amount) + " with " + std::to_string(cashPref) +
                           " held; the balance stops at 0.");
  // With 50 held and 80 asked, 50 - 80 = -30 is raised to 0. The saturating subtraction keeps
  // extreme amounts from wrapping round.
  SetCashValue(std::max(eng::RtMath::SaturatingSub(cashPref, amount), 0), true);
}

void IngameUI::AddCashParticle(float val) {
  // Passing false spares a preference write for each coin of a flight; the counter and CashChanged
  // still follow each one.
  SetCashValue(StoredValues::AddToBalance(cashPref, eng::RtMath::SaturatingToInt(val)), false);
  PunchCashCounter();
}

void IngameUI::PunchCashCounter() {
  // canShake is true while a punch is playing, so it blocks here: several coins landing within 0.1
  // s give one punch.
  if (canShake || !cashUIObj) return;
  canShake = true;
  eng::Ref<IngameUI> self = this;
  eng::tw::PunchScale(cashUIObj->transform(), eng::Vec3(0.2f, 0.2f, 0.2f), 0.1f, 10, 1)
      .SetLink(cashUIObj.get())
      .OnComplete([self, obj = cashUIObj] {
        if (obj) obj->transform()->set_localScale(eng::Vec3::one);
        if (IngameUI* hud = self.get()) hud->canShake = false;
      })
      .OnKill([self] {
        // A punch cut short never reaches OnComplete. Without this second reset canShake would
        // stay true and block later punches.
        if (IngameUI* hud = self.get()) hud->canShake = false;
      });
}

void IngameUI::AddBrick(int Val) {
  if (eM) eM->AddBricks(Val);
}

void IngameUI::SetSkipItsText(int skipItsCount) {
  if (skipItsText) skipItsText->text = std::to_string(skipItsCount);
}

void IngameUI::ScaleSkipIts() {
  if (!skipItsUIObj) return;
  eng::Transform* t = skipItsUIObj->transform();
  eng::tw::PunchScale(t, eng::Vec3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1).OnComplete([obj = skipItsUIObj] {
    if (obj) obj->transform()->set_localScale(eng::Vec3::one);
  });
}

// ---- the shop's hooks ------------------------------------------------------

void IngameUI::OpenShopMethod() {
  // The scene's own link wins; the global instance stands in when sM is not set.
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) shop->OpenUnlockShop();
}

void IngameUI::GotoShop(int no) {
  // openUnlockNo counts from 1: no = 0 stores 1.
  shopmanager::openUnlockNo = no + 1;
  openShop = true;
  eng::Debug::Log("openShopNo is : " + std::to_string(shopmanager::openUnlockNo));
}

void IngameUI::UpdateSkipItsPos(bool isShop) {
  CommonCanvas* canvas = commonUI.get();
  if (!canvas) return;
  const metamanager* meta = metaM ? metaM.get() : nullptr;
  // No meta manager counts as the base being disabled.
  const bool baseEnabled = meta && meta->isbaseEnabled;
  if (isShop)
    canvas->SetHangarUI(baseEnabled);
  else
    canvas->SetDefaultUI(baseEnabled);
}

// ---- helpers ------------------------------------------------------------

gamemanager* IngameUI::GM() const { return gM ? gM.get() : gamemanager::Instance.get(); }

MetaDataSaver* IngameUI::AttackStore() const { return metaM ? metaM->revengeData.get() : nullptr; }

bool IngameUI::BaseWasAttacked() const { return metaM && metaM->attackedBaseNoPref != 0; }

// This and the two checks below answer false when no game manager is found, so callers then treat
// the level as an ordinary one.
bool IngameUI::IsAttackLevel() const {
  const gamemanager* gm = GM();
  return gm && gm->isAttackGame;
}

bool IngameUI::IsBossLevel() const {
  const gamemanager* gm = GM();
  // A boss level is the one the game manager flags as isBaseLevel.
  return gm && gm->isBaseLevel;
}

bool IngameUI::IsRocketLevel() const {
  const gamemanager* gm = GM();
  return gm && gm->isRocketGame;
}

bool IngameUI::FireModeOn() const { return FireModeBarUI::IsFeatureEnabled(); }

// A win takes precedence if both flags are set.
const char* IngameUI::StartType() const { return isLevelWin ? "replay" : isLevelFail ? "retry" : "new"; }

// ---- saving the balances shown ------------------------------------------------

void IngameUI::SaveShownBalances() {
  // Writes the in-memory cash, which includes coins AddCashParticle() has not saved. With no
  // economy manager linked, the stored bricks are left as they are.
  eng::Prefs::SetInt(RunPrefKeys::Cash, cashPref);
  if (const EconomyManager* economy = eM.get()) eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, economy->brickNoPref);
}

void IngameUI::OnApplicationPause(bool paused) {
  // Saved on pausing, not on resuming: a mobile system can end a paused app without a quit
  // callback.
  if (paused) SaveShownBalances();
}

void IngameUI::OnApplicationQuit() { SaveShownBalances(); }
