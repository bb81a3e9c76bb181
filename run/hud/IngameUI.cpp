#include "run/hud/IngameUI.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/AttackEndPart.h"
#include "base/MetaDataSaver.h"
#include "base/metamanager.h"
#include "combat/boss/basemanager.h"
#include "combat/boss/enemies/enemyManager.h"
#include "combat/endphase/endPart.h"
#include "combat/gun/planegunmanager.h"
#include "devtools/DebugModeProtection.h"
#include "engine/camera/Camera.h"
#include "engine/camera/RenderSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/BasePrefKeys.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/camera/ScreenDamageEffect.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/switches/HpBarSwitch.h"
#include "gameui/CommonCanvas.h"
#include "gameui/Settingspanel.h"
#include "progression/economy/EconomyManager.h"
#include "progression/loot/LootCratePanel.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"
#include "progression/upgradestats/ui/MainMenuCardsVisibilityController.h"
#include "run/gamemanager.h"
#include "run/hud/BattleFailPanel.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/MidFlightDistanceUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/hud/levelprogress.h"
#include "run/level/ringmanager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"
#include "shop/IAPOfferManager.h"
#include "shop/IAPOfferPanel.h"
#include "shop/IapCanvas.h"
#include "shop/ParticleControlScript.h"
#include "shop/shopObj.h"
#include "shop/shopmanager.h"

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
  isLevelWin = levelwinEventPref == 1;
  isLevelFail = levelfailEventPref == 1;
}

void IngameUI::GetInstance() { pS = pluginScript::Instance; }

int IngameUI::GetLevel() {
  if (!Instance) return StoredValues::PrefLevel(RunPrefKeys::LevelNo, 0, 0, StoredValues::kMaxLevelNo, "IngameUI");
  return Instance->levelNoPref;
}

int IngameUI::GetDisplayLevelNo() const {
  const int n = levelNoPref + 1;
  ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->ignoeBossLevels() ? n - n / 5 : n;
}

void IngameUI::Start() {
  GetInstance();
  InitializeFireModeBar();
  ABmanager* ab = ABmanager::Instance.get();
  if (LevelText) {
    if (ab && ab->upgrade_stats_eb()) {
      const int chapter = eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0);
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
    if (std::string name = end->StartBossName(); !name.empty()) jackPotBossName = std::move(name);
  }
  if (Settingspanel* settings = sP.get()) {
    settings->CheckSound();
    settings->CheckHaptic();
  }
  if (openShop)
    if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) shop->OpenUnlockShop();
  // Without the tutorial's panel the menu is left up: hiding it would leave
  // the player no way to start.
  if (planeUpgradedPref == 0 && levelNoPref == 2 && PlaneUpgradePanel) {
    planeUpgradedPref = 1;
    SavePrefs("planeUpgradedPref", 1);
    EnablePlaneUpgrade();
  }
  if (IsAttackLevel() && pS) {
    const MetaDataSaver* store = AttackStore();
    pS->enterAttackLevel(levelNoPref, store ? store->metaData.AttackEntername : "",
                         store ? store->metaData.AttackRvEntrance : "", BaseWasAttacked() ? 1 : 0);
  }
  if (pS) pS->HideBanners();
  if (menuTutorialObj) menuTutorialObj->SetActive(rM && rM->l && rM->l->StartRocket);
  if (!(ab && ab->newIAPs()) && skipItsUIObj) skipItsUIObj->SetActive(false);
  if (UpgradeStatsManager::IsFeatureEnabled() && fullScreenStartButton) fullScreenStartButton->SetActive(false);
  if (ShouldUseBossStartButtonOnlyUi()) EnsureBossStartButtonOnlyUiVisible();
}

bool IngameUI::ShouldUseBossStartButtonOnlyUi() const {
  const ABmanager* ab = ABmanager::Instance.get();
  const gamemanager* gm = GM();
  return ab && ab->upgrade_stats_eb() && gm && gm->isBaseLevel;
}

void IngameUI::EnsureBossStartButtonOnlyUiVisible() {
  if (!ShouldUseBossStartButtonOnlyUi()) return;
  if (menuPanel) menuPanel->SetActive(true);
  if (armorUI && armorUI->menuPanel) armorUI->menuPanel->SetActive(true);
  if (fullScreenStartButton) fullScreenStartButton->SetActive(false);
  if (gameplayPanel) gameplayPanel->SetActive(false);
  if (armorUI && armorUI->menuItemPanel) armorUI->menuItemPanel->SetActive(false);
  if (eng::GameObject* panel = ResolveBossStartUpgradeStatsPanel()) {
    panel->SetActive(true);
    if (auto* stats = panel->GetComponent<GlobalUpgradeStatsPanelUI>()) stats->ShowStartButtonOnly();
  }
}

eng::GameObject* IngameUI::ResolveBossStartUpgradeStatsPanel() {
  if (_bossStartUpgradeStatsPanel) return _bossStartUpgradeStatsPanel.get();
  GlobalUpgradeStatsPanelUI* panel = GlobalUpgradeStatsPanelUI::FindInScene(gameObject()->scene());
  _bossStartUpgradeStatsPanel = panel ? panel->gameObject() : nullptr;
  return _bossStartUpgradeStatsPanel.get();
}

void IngameUI::EnablePlaneUpgrade() {
  if (menuPanel) menuPanel->SetActive(false);
  if (armorUI && armorUI->menuPanel) armorUI->menuPanel->SetActive(false);
  if (PlaneUpgradePanel) PlaneUpgradePanel->SetActive(true);
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get(); shop && shop->sO) shop->sO->EnablePlaneUpgrade();
  if (armorUI) armorUI->SetMainMenuCardsVisible(false);
  if (armorUI && armorUI->iapCanvas && armorUI->iapCanvas->menuPanel) armorUI->iapCanvas->menuPanel->SetActive(false);
  HideFuelBar();
}

void IngameUI::DisablePlaneUpgrade() {
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get(); shop && shop->sO)
    shop->sO->DisablePlaneUpgrade();
  if (PlaneUpgradePanel) PlaneUpgradePanel->SetActive(false);
  // The menu comes back with its start button.
  if (menuPanel) menuPanel->SetActive(true);
  if (armorUI) armorUI->SetMainMenuCardsVisible(true);
  if (armorUI && armorUI->menuPanel) armorUI->menuPanel->SetActive(true);
  if (armorUI && armorUI->iapCanvas && armorUI->iapCanvas->menuPanel) armorUI->iapCanvas->menuPanel->SetActive(true);
  if (UpgradeStatsManager::IsFeatureEnabled() && rC && rC->fuelBarUI) rC->fuelBarUI->gameObject()->SetActive(true);
  if (pS) pS->UnlockedItem("Fire Bomb", "Bombs", levelNoPref, true);
}

void IngameUI::StartGame() {
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->isDone) return;
  if (ShouldUseBossStartButtonOnlyUi())
    if (eng::GameObject* panel = ResolveBossStartUpgradeStatsPanel())
      if (auto* stats = panel->GetComponent<GlobalUpgradeStatsPanelUI>()) stats->HideStartButtonImmediate();
  ABmanager* ab = ABmanager::Instance.get();
  if (ab && ab->upgrade_stats_eb() && eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0) == 1 &&
      eng::Prefs::GetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 0) == 0) {
    eng::Prefs::SetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 1);
    eng::Prefs::Save();
  }
  if (ab && ab->upgrade_stats_eb())
    if (UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get()) stats->AdvanceRvInterlevel();
  CallStartEvent();
  if (gm) gm->GameStart();
  if (gm && (gm->isRocketGame || gm->isAttackGame)) {
    if (cS)
      if (eng::Camera* cam = eng::Camera::main()) cS->worldCamera = cam;
    StartCoroutine(SwipeTut());
    if (rC) rC->CalculateValues();
    if (settingsPanel) settingsPanel->SetActive(false);
  }
  if (gm && gm->isAttackGame) {
    // The opponent avenged now leaves the revenge list.
    if (MetaDataSaver* store = AttackStore(); store && store->metaData.isRevenge) store->RemoveRevengeList();
    if (rC) rC->SetMaxCapacity(false);
  }
  if (menuPanel) menuPanel->SetActive(false);
  if (armorUI && armorUI->menuPanel) armorUI->menuPanel->SetActive(false);
  if (MainMenuCardsVisibilityController* cards = MainMenuCardsVisibilityController::Instance.get())
    cards->SetVisible(false);
  if (skipItsUIObj) skipItsUIObj->SetActive(false);
  if (gameplayPanel) gameplayPanel->SetActive(true);
  if (pS) pS->ShowBanners();
  if (armorUI && armorUI->iapCanvas && armorUI->iapCanvas->menuPanel) armorUI->iapCanvas->menuPanel->SetActive(false);
}

void IngameUI::CallStartEvent() {
  if (!pS) return;
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->isAttackGame) {
    const MetaDataSaver* store = AttackStore();
    pS->AttackLevelStarted(levelNoPref, store ? store->metaData.AttackRvEntrance : "", BaseWasAttacked() ? 1 : 0);
    return;
  }
  const char* startType = isLevelWin ? "replay" : isLevelFail ? "retry" : "new";
  int hp = 0;
  if (gm && gm->pC) hp = eng::RtMath::SaturatingToInt(gm->pC->planeHealth);
  int tickets = 0;
  if (gm && gm->iapData) tickets = gm->iapData->iapData.skipItsCount;
  ABmanager* ab = ABmanager::Instance.get();
  const bool persistent = ab && ab->PersistentLevelEnabled();
  pS->MissionStarted(levelNoPref + 1, startType, jackPotBossNo + 1, jackPotBossName, hp, tickets,
                     ab ? ab->LevelSet() : 0, persistent,
                     persistent ? eng::Prefs::GetInt(CombatPrefKeys::LastLevelIndex, 0) : 0);
  if (const ArmoryUI* armory = armorUI.get())
    pS->missionStartedItems(armory->GetBombItemEvent(), armory->GetGunItemEvent(), armory->GetPlaneItemEvent());
}

eng::Routine IngameUI::SwipeTut() {
  co_await eng::Wait{0.5f};
  if (TutorialObj) TutorialObj->SetActive(true);
  co_await eng::Wait{3};
  if (TutorialObj) TutorialObj->SetActive(false);
}

int IngameUI::StarsFor(float power, float winPower) {
  if (!(winPower > 0)) return 0;
  return StarsForPercent(100 * power / winPower);
}

void IngameUI::SetSliderValue() {
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  newrocketContrlr* stack = rC.get();
  if (!gm || !stack) return;
  if (!(gm->WinPowerNo > 0)) {
    if (gm->canStart && !noTargetLogged_) {
      noTargetLogged_ = true;
      eng::Debug::LogWarning("[IngameUI] the level's power target is not positive; the run counts no star", this);
    }
    starVal = 0;
    return;
  }
  starVal = StarsFor(static_cast<float>(stack->currentPowerNo), gm->WinPowerNo);
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->starVal = starVal;
}

void IngameUI::Update() {
  if (DebugModeProtection::IsSessionUnlocked()) DeveloperKeys();
  if (startDoubleTimer) {
    doubleGunTimer -= eng::Time::deltaTime();
    if (eng::Text* timer = doubleGunTimerText.get())
      timer->text = std::to_string(eng::RtMath::TruncToInt(doubleGunTimer));
  }
}

void IngameUI::DeveloperKeys() {
  using eng::KeyCode;
  if (eng::Input::GetKeyDown(KeyCode::W)) {
    starVal = 3;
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
      eng::Ref<IngameUI> self = this;
      offers->Open(offers->GetProductItemEntity(IAPOfferManager::basicIAPOfferAndLevel[0], 0), nullptr, [self] {
        if (self) self->CloseIAPOfferPanel();
      });
    }
  }
}

void IngameUI::SavePrefs(const std::string& name, int val) {
  eng::Prefs::SetInt(name, val);
  if (name == RunPrefKeys::Cash) SetCashValue(val, false);
}

void IngameUI::SetCashValue(int value, bool savePrefs) {
  cashPref = value;
  if (savePrefs) eng::Prefs::SetInt(RunPrefKeys::Cash, cashPref);
  if (cashText) cashText->text = std::to_string(cashPref);
  CashChanged.Invoke(cashPref);
}

void IngameUI::AddCash(float val) {
  SetCashValue(StoredValues::AddToBalance(cashPref, eng::RtMath::SaturatingToInt(val)), true);
  if (!cashUIObj) return;
  eng::Transform* t = cashUIObj->transform();
  eng::tw::PunchScale(t, eng::Vec3(0.25f, 0.25f, 0.25f), 0.4f, 10, 1).OnComplete([obj = cashUIObj] {
    if (obj) obj->transform()->set_localScale(eng::Vec3::one);
  });
}

void IngameUI::ReduceCash(int amount) {
  if (amount > cashPref)
    eng::Debug::LogWarning("IngameUI:: spending " + std::to_string(amount) + " with " + std::to_string(cashPref) +
                           " held; the balance stops at 0.");
  SetCashValue(std::max(eng::RtMath::SaturatingSub(cashPref, amount), 0), true);
}

void IngameUI::AddCashParticle(float val) {
  SetCashValue(StoredValues::AddToBalance(cashPref, eng::RtMath::SaturatingToInt(val)), false);
  PunchCashCounter();
}

void IngameUI::PunchCashCounter() {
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
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) shop->OpenUnlockShop();
}

void IngameUI::GotoShop(int no) {
  shopmanager::openUnlockNo = no + 1;
  openShop = true;
  eng::Debug::Log("openShopNo is : " + std::to_string(shopmanager::openUnlockNo));
}

void IngameUI::UpdateSkipItsPos(bool isShop) {
  CommonCanvas* canvas = commonUI.get();
  if (!canvas) return;
  const metamanager* meta = metaM ? metaM.get() : nullptr;
  const bool baseEnabled = meta && meta->isbaseEnabled;
  if (isShop)
    canvas->SetHangarUI(baseEnabled);
  else
    canvas->SetDefaultUI(baseEnabled);
}

// ---- helpers ------------------------------------------------------------

namespace {

void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) { SetActive(go.get(), on); }

// Time and sound come back after an interstitial.
void ResumeAfterAd() {
  eng::Time::set_timeScale(1);
  if (AudioManager* audio = AudioManager::instance.get()) audio->AdsMute();
}

constexpr int kLastOfferLevel = 76;
constexpr int kJackpotCash = 2000;

eng::Vec2 ScreenCentre() {
  return eng::Vec2(static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2);
}

}  // namespace

gamemanager* IngameUI::GM() const { return gM ? gM.get() : gamemanager::Instance.get(); }

MetaDataSaver* IngameUI::AttackStore() const { return metaM ? metaM->revengeData.get() : nullptr; }

bool IngameUI::BaseWasAttacked() const { return metaM && metaM->attackedBaseNoPref != 0; }

bool IngameUI::IsAttackLevel() const {
  const gamemanager* gm = GM();
  return gm && gm->isAttackGame;
}

bool IngameUI::IsBossLevel() const {
  const gamemanager* gm = GM();
  return gm && gm->isBaseLevel;
}

bool IngameUI::IsRocketLevel() const {
  const gamemanager* gm = GM();
  return gm && gm->isRocketGame;
}

bool IngameUI::FireModeOn() const { return FireModeBarUI::IsFeatureEnabled(); }

const char* IngameUI::StartType() const { return isLevelWin ? "replay" : isLevelFail ? "retry" : "new"; }

// ---- in-run display -------------------------------------------------------

int IngameUI::StarsForPercent(float percent) {
  if (percent >= 95) return 3;
  if (percent >= 70) return 2;
  if (percent >= 30) return 1;
  return 0;
}

void IngameUI::CalculatePercentage() { SetSliderValue(); }

void IngameUI::ApplyHpBarSwitch() {
  const bool useNew = HpBarSwitch::UseNewHpBar();
  eng::RectTransform* container = useNew && _newHealthContainer ? _newHealthContainer.get() : _oldHealthContainer.get();
  eng::CanvasGroup* graphic = useNew && _newHealthGraphic ? _newHealthGraphic.get() : _oldHealthGraphic.get();
  if (container) healthContainer = container;
  if (graphic) _healthContainerGraphic = graphic;
}

void IngameUI::EnableHealthContainer(bool enable) {
  eng::RectTransform* container = healthContainer.get();
  if (!container) return;
  eng::GameObject* go = container->gameObject();
  // A fade that is still running decides where the bar is heading: hiding
  // it and showing it again within the fade leaves it shown.
  const bool heading = _healthTween.IsActive() ? _healthShowing : go->activeSelf();
  if (heading == enable) return;
  _healthTween.Kill(false);
  _healthShowing = enable;
  eng::CanvasGroup* graphic = _healthContainerGraphic.get();
  if (enable) {
    go->SetActive(true);
    if (!graphic) return;
    graphic->alpha = 0;
    _healthTween = eng::tw::Fade(graphic, 1, 0.2f).SetEase(eng::tw::Ease::OutQuart).SetLink(gameObject()).handle();
    return;
  }
  if (!graphic) {
    go->SetActive(false);
    return;
  }
  eng::Ref<eng::GameObject> held = go;
  _healthTween = eng::tw::Fade(graphic, 0, 0.2f)
                     .SetEase(eng::tw::Ease::InSine)
                     .SetLink(gameObject())
                     .OnComplete([held] {
                       if (held) held->SetActive(false);
                     })
                     .handle();
}

void IngameUI::HideGameplayPanelForEndPhase(float delay) {
  if (!gameplayPanel) return;
  // With the fire mode on the fire-mode bar slides out first and the panel
  // follows after the delay.
  if (!FireModeOn()) {
    gameplayPanel->SetActive(false);
    return;
  }
  HideFireModeBar();
  if (delay <= 0) {
    gameplayPanel->SetActive(false);
    return;
  }
  Invoke("HideGameplayPanel", delay);
}

void IngameUI::HideGameplayPanel() { SetActive(gameplayPanel, false); }

void IngameUI::Rocket(bool On) { SetActive(RocketPanel, On); }

void IngameUI::RocketUpgraded(bool isReduce, const char* upgradeText) {
  eng::Text* banner = RocketUpgradeText.get();
  if (!banner) return;
  banner->text = isReduce ? " BOMB DOWNGRADED " : " " + std::string(upgradeText ? upgradeText : "BOMB UPGRADED") + " ";
  eng::tw::Color(banner, isReduce ? eng::Color(1, 0, 0, 1) : eng::Color(1, 1, 1, 1), 0.2f).SetLink(gameObject());
  eng::GameObject* go = banner->gameObject();
  go->SetActive(true);
  eng::Ref<eng::GameObject> held = go;
  eng::tw::Scale(go->transform(), 1, 0.3f).SetEase(eng::tw::Ease::InOutBack).SetLink(go).OnComplete([held] {
    if (!held) return;
    eng::tw::Scale(held->transform(), 0, 0.3f).SetDelay(1).SetLink(held.get()).OnComplete([held] {
      if (held) held->SetActive(false);
    });
  });
}

void IngameUI::PlayDamageEffect() {
  if (ScreenDamageEffect* effect = _damageEffect.get()) effect->Play();
}

void IngameUI::ActivateDoubleGun() {
  SetActive(DoubleGunButton, true);
  if (eng::Text* timer = doubleGunTimerText.get()) {
    eng::Ref<IngameUI> self = this;
    eng::tw::Color(timer, eng::Color(1, 0, 0, 1), doubleGunTimer)
        .SetEase(eng::tw::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([self] {
          if (!self) return;
          SetActive(self->DoubleGunButton, false);
          self->startDoubleTimer = false;
        });
  }
  startDoubleTimer = true;
  doubleGunTimer += 1;
}

// ---- run end ----------------------------------------------------------------

void IngameUI::SetLastLevel() { lastScene = IsAttackLevel() ? 1 : IsRocketLevel() ? 2 : IsBossLevel() ? 3 : 0; }

void IngameUI::Win(float Delay) {
  if (isEnd) return;
  isLastWin = true;
  SetLastLevel();
  isEnd = true;
  const gamemanager* gm = GM();
  if (UpgradeStatsManager::IsFeatureEnabled() && gm && gm->IsBossDead) UpgradeStatsManager::Instance->ResetStats();
  Invoke("WinMethod", Delay);
}

void IngameUI::Fail(float Delay, bool isPlaneDestroy) {
  if (isEnd) return;
  isLastWin = false;
  isEnd = true;
  HideFuelBar();
  Invoke(isPlaneDestroy ? "PlaneFailMethod" : "FailMethod", Delay);
}

void IngameUI::NoRocketsFail(float Delay) {
  if (isEnd) return;
  isEnd = true;
  HideFuelBar();
  Invoke("NORocketFailMethod", Delay);
}

void IngameUI::HideFuelBar() {
  if (PlaneFuelBarUI* bar = rC ? rC->fuelBarUI.get() : nullptr) bar->Hide();
}

void IngameUI::EnsureUiCanvasActive() {
  gameObject()->SetActive(true);
  if (eng::Canvas* canvas = cS.get()) {
    canvas->gameObject()->SetActive(true);
    canvas->set_enabled(true);
  }
}

void IngameUI::WinMethod() {
  EnsureUiCanvasActive();
  pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get();
  const int mission = levelNoPref + 1;
  if (!IsAttackLevel()) {
    const ABmanager* ab = ABmanager::Instance.get();
    const bool persistent = ab && ab->PersistentLevelEnabled();
    if (analytics) {
      if (!IsBossLevel()) analytics->miniLevelCompleted(mission, 3);
      int hp = 0;
      const gamemanager* gm = GM();
      if (gm && gm->pC) hp = eng::RtMath::SaturatingToInt(gm->pC->planeHealth);
      analytics->MissionCompleted(mission, StartType(), jackPotBossNo + 1, jackPotBossName, hp,
                                  gm && gm->iapData ? gm->iapData->GetSkipItsCount() : 0, ab ? ab->LevelSet() : 0,
                                  persistent, persistent ? eng::Prefs::GetInt(CombatPrefKeys::LastBuildingStart, 0) : 0,
                                  persistent ? eng::Prefs::GetInt(CombatPrefKeys::TempDestroyedPart, 0) : 0);
    }
    levelwinEventPref = 1;
    eng::Prefs::SetInt("levelwinEventPref", 1);
    if (analytics) analytics->LevelEndScreenShown(mission);
  } else if (analytics) {
    const metamanager* meta = metaM.get();
    analytics->AttackLevelCompleted(levelNoPref, "", meta && meta->attackedBaseNoPref != 0 ? 1 : 0);
  }
  EnableWinPanel();
}

void IngameUI::EnableWinPanel() {
  EnsureUiCanvasActive();
  HideFuelBar();
  if (IsBossLevel() && enemyM) starVal = enemyM->CheckStarsCount();
  eng::Debug::Log("Win panel stars: " + std::to_string(starVal));
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->starVal = starVal;
  SetActive(winPanel, true);
  const gamemanager* gm = GM();
  if (gm && gm->HasSkipIts()) SetActive(skipItsUIObj, true);
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  if (levelNoPref > 1) {
    SetWinLootSlider(false);
    LoadWinLootFiller(false);
    if (store && store->AddStarsCount(starVal)) openLootCrate = true;
  } else {
    if (eng::GameObject* slider = armorUI ? armorUI->winlootBoxSlider.get() : nullptr)
      if (eng::Transform* group = slider->transform()->parent()) group->gameObject()->SetActive(false);
    LoadWinLootFiller(true);
  }
  SetActive(commonPanel, false);
  SetActive(popEffect, true);
  ShowCurrencyPanel(true);
  if (ShouldShowRateUsAfterWin()) ShowRateUs();
  eng::RenderSettings::set_fog(false);
}

void IngameUI::SendMissionFailed(const char* startType, const char* location) {
  pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get();
  if (!analytics) return;
  const gamemanager* gm = GM();
  const int hp = gm && gm->pC ? eng::RtMath::SaturatingToInt(gm->pC->planeHealth) : 0;
  analytics->MissionFailed(levelNoPref + 1, startType, jackPotBossNo + 1, jackPotBossName, hp, location,
                           gm && gm->iapData ? gm->iapData->GetSkipItsCount() : 0);
}

void IngameUI::FailMethod() {
  if (!IsAttackLevel()) {
    pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get();
    const int mission = levelNoPref + 1;
    if (analytics && IsRocketLevel()) analytics->miniLevelFailed(mission, 3);
    const char* type = StartType();
    if (!isLevelWin && !isLevelFail) {
      isLevelFail = true;
      levelfailEventPref = 1;
      eng::Prefs::SetInt("levelfailEventPref", 1);
    }
    SendMissionFailed(type, "levelEnd");
    if (analytics) analytics->LevelEndScreenShown(mission);
  }
  SetActive(failPanel, true);
  if (armorUI && armorUI->iapCanvas) SetActive(armorUI->iapCanvas->menuPanel, false);
  HideFuelBar();
  if (BattleFailPanel* panel = battleFailPanel.get()) panel->Refeash();
  const gamemanager* gm = GM();
  SetActive(FailSkipItsObj, gm && gm->HasSkipIts());
}

void IngameUI::PlaneFailMethod() {
  if (eng::Text* text = failpaneltext.get()) text->text = "Plane Destroyed!";
  if (!IsAttackLevel()) {
    if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
      analytics->miniLevelFailed(levelNoPref + 1, 1);
    SendMissionFailed(StartType(), "PlaneDestroyed");
  }
  SetActive(PlanefailPanel, true);
  if (armorUI && armorUI->iapCanvas) SetActive(armorUI->iapCanvas->menuPanel, false);
  if (BattleFailPanel* panel = planFailanel.get()) panel->Refeash();
  const gamemanager* gm = GM();
  SetActive(planeDestorySkipItsObj, gm && gm->HasSkipIts());
}

void IngameUI::NORocketFailMethod() {
  if (eng::Text* text = failpaneltext.get()) text->text = "Out of Bombs !";
  if (eng::Image* image = planeDestroyImg.get()) image->sprite = WhiteFlagSprite;
  if (!IsAttackLevel()) SendMissionFailed(StartType(), "OutOfBombs");
  SetActive(PlanefailPanel, true);
  const gamemanager* gm = GM();
  SetActive(planeDestorySkipItsObj, gm && gm->HasSkipIts());
}

void IngameUI::SetWinLootSlider(bool rewardLoading) {
  BattleWinPanel* panel = battleWinPanel.get();
  const ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  if (!panel || !store) return;
  if (eng::GameObject* bar = panel->lcp ? panel->lcp->gameObject() : nullptr) bar->SetActive(true);
  panel->SetSliderValue(starVal, rewardLoading, store->lootBox.currentStars, store->lootBox.NextStarsCount);
}

void IngameUI::LoadWinLootFiller(bool stopMove) {
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->EnableStars(stopMove);
}

void IngameUI::SuddenStarMove() {
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->SuddenMove();
}

void IngameUI::ShowCurrencyPanel(bool v) {
  eng::GameObject* cash = armorUI ? armorUI->cashPanel.get() : nullptr;
  if (!cash) return;
  cash->SetActive(v);
  if (cash->transform()->childCount() > 0) cash->transform()->GetChild(0)->gameObject()->SetActive(v);
}

int IngameUI::GetCurrentUpgradeStatsChapter() {
  const int chapter = eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0);
  return chapter < 2 ? 1 : chapter;
}

bool IngameUI::ShouldShowRateUsAfterWin() const {
  if (settingOn || !sP) return false;
  if (UpgradeStatsManager::IsFeatureEnabled()) {
    const gamemanager* gm = GM();
    return gm && gm->IsBossDead && GetCurrentUpgradeStatsChapter() == RateUsUpgradeStatsChapter;
  }
  return levelNoPref == RateUsLegacyLevelIndex;
}

void IngameUI::ShowRateUs() {
  if (Settingspanel* settings = sP.get()) settings->ShowRateUsPopUpAfterLevel();
  settingOn = true;
}

// ---- revive and skip --------------------------------------------------------

void IngameUI::ReviveRV() {
  admanager::RewardButtonFor("PlaneRevive", this, &IngameUI::RevivePlane, planeDestorySkipItsObj.get());
}

void IngameUI::RevivePlane(bool isSuccess) {
  if (!isSuccess) return;
  isEnd = false;
  SetActive(PlanefailPanel, false);
  if (rC) rC->Revive();
  StartCoroutine(EnableMovement());
}

eng::Routine IngameUI::EnableMovement() {
  gameObject()->SetActive(true);
  SetActive(continuePanel, true);
  co_await eng::Wait{1.2f};
  if (eng::Text* text = countdownText.get()) text->text = "2";
  co_await eng::Wait{1};
  if (eng::Text* text = countdownText.get()) text->text = "1";
  co_await eng::Wait{1};
  SetActive(continuePanel, false);
  newrocketContrlr* stack = rC.get();
  if (!stack) co_return;
  if (!stack->StartDropRocket) {
    if (planegunmanager* gun = stack->planeGunM.get()) gun->canShoot = true;
    if (planeCntrlr* plane = stack->pC.get()) plane->hasImmunity = false;
  }
  stack->stopMovement = false;
  if (stack->failDropBomb) stack->DropBomb();
}

void IngameUI::RvSkipButton() {
  admanager::RewardButtonFor("level Fail _ Skip", this, &IngameUI::SkipLevel, FailSkipItsObj.get());
}

void IngameUI::SkipLevel(bool isSuccess) {
  if (!isSuccess) return;
  skipAds = true;
  SkipNextLevel();
}

// ---- jackpot reward -----------------------------------------------------------

void IngameUI::JackpotBossReward() { StartCoroutine(RewardJackpot()); }

eng::Routine IngameUI::RewardJackpot() {
  co_await eng::Wait{2};
  gamemanager* gm = GM();
  eng::Ref<eng::GameObject> chest = gm ? gm->ChestObj : eng::Ref<eng::GameObject>();
  SetActive(chest, true);
  if (gm && gm->smokePart) gm->smokePart->Play();
  co_await eng::Wait{1.6f};
  SetActive(bossRewardPanel, true);
  // The cash is stored when it is granted; the coin flight only animates it.
  AddCash(static_cast<float>(kJackpotCash));
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) {
    if (shop->shopPS) shop->shopPS->coinsCount = 40;
    shop->ShowStoredCashPart(ScreenCentre(), static_cast<float>(kJackpotCash));
  }
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("cash");
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->MoneyTransaction(false, kJackpotCash, cashPref, "Boss Kill Reward", "cash", "cash");
  co_await eng::Wait{1.5f};
  SetActive(chest, false);
  co_await eng::Wait{1.5f};
  SetActive(bossRewardPanel, false);
}

// ---- saving the balances shown ------------------------------------------------

void IngameUI::SaveShownBalances() {
  eng::Prefs::SetInt(RunPrefKeys::Cash, cashPref);
  if (const EconomyManager* economy = eM.get()) eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, economy->brickNoPref);
}

void IngameUI::OnApplicationPause(bool paused) {
  if (paused) SaveShownBalances();
}

void IngameUI::OnApplicationQuit() { SaveShownBalances(); }

// ---- level advance ---------------------------------------------------------------

int IngameUI::TryToSkipBossLevels() {
  const ABmanager* ab = ABmanager::Instance.get();
  if (!ab || !ab->ignoeBossLevels()) return 0;
  if ((levelNoPref + 1) % 5 != 0) return 0;
  levelNoPref += 1;
  return 1;
}

void IngameUI::ResetLevelMarkers() {
  isLevelFail = false;
  levelfailEventPref = 0;
  levelwinEventPref = 0;
  eng::Prefs::SetInt("levelfailEventPref", 0);
  eng::Prefs::SetInt("levelwinEventPref", 0);
  isLevelWin = false;
}

void IngameUI::AdvanceLevel() {
  if (IsAttackLevel()) return;
  levelNoPref += 1;
  const int skipped = TryToSkipBossLevels();
  eng::Prefs::SetInt(RunPrefKeys::LevelNo, levelNoPref);
  for (int i = 0; i <= skipped; ++i) levelprogress::SaveLevel();
  // The strip keeps showing the step it was created with; the scene choice
  // reads the advanced one.
  if (levelprogress* strip = lP.get()) strip->Currentlevel = eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
}

void IngameUI::StartLoopBoss() {
  const gamemanager* gm = GM();
  if (basemanager* boss = gm ? gm->bM.get() : nullptr) boss->StartLoopBoss();
}

void IngameUI::SaveAdvance() {
  if (!IsBossLevel() && rM) rM->SaveParts();
}

void IngameUI::NextLevel() {
  EventManager::TriggerEvent(EventConstants::WIN_EVENT);
  EventManager::TriggerEvent(EventConstants::SAVE_BOSS_EVENT);
  ResetLevelMarkers();
  AdvanceLevel();
  SaveAdvance();
  EconomyManager* economy = eM.get();
  if (IsRocketLevel() || IsBossLevel()) {
    if (economy) economy->AddNormalReward();
    if (IsBossLevel()) StartLoopBoss();
  } else if (IsAttackLevel()) {
    if (metamanager* meta = metaM.get()) meta->SaveShield();
  }
  if (economy) economy->SaveBrick();
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  if (levelNoPref > 1 && store) store->SaveLootData();
  if (!openLootCrate) {
    LoadAds(true);
    return;
  }
  isFromWin = true;
  admanager* ads = admanager::Instance.get();
  if (IsAttackLevel()) {
    if (ads) ads->ShowLootBoxInterstitialAds(admanager::kLootBoxWinLocation);
    return;
  }
  if (levelNoPref < AdsStartLevel || skipAds) {
    eng::Debug::LogWarning("open loot box should be later");
    OpenLootBox(0, false);
    return;
  }
  eng::Ref<IngameUI> self = this;
  CanPopupIapOfferBeforeInterstitialAds(LevelOffer(), [self](bool) {
    if (!self) return;
    if (admanager* live = admanager::Instance.get())
      live->ShowLootBoxInterstitialAds(admanager::kLootBoxWinLocation);
    else
      self->OpenLootBox(0, false);
  });
}

void IngameUI::SkipNextLevel() {
  isLastWin = true;
  SetLastLevel();
  ResetLevelMarkers();
  AdvanceLevel();
  SaveAdvance();
  EconomyManager* economy = eM.get();
  if (IsAttackLevel()) {
    if (metamanager* meta = metaM.get()) meta->SaveShield();
  } else if (economy) {
    economy->SaveBrick();
    if (IsBossLevel()) StartLoopBoss();
  }
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  if (levelNoPref > 1 && store) store->SaveLootData();
  if (!openLootCrate) {
    LoadAds(true);
    return;
  }
  isFromWin = true;
  if (IsAttackLevel()) {
    OpenLootBox(0, false);
    return;
  }
  eng::Ref<IngameUI> self = this;
  CanPopupIapOfferBeforeInterstitialAds(LevelOffer(), [self](bool) {
    if (self) self->OpenLootBox(0, false);
  });
}

void IngameUI::LoadAds(bool showLoading) {
  if (IsAttackLevel()) {
    LoadAdsDefault(showLoading);
    return;
  }
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  eng::Ref<IngameUI> self = this;
  auto next = [self] {
    if (self) self->LoadAdsWhenNewIapOffer();
  };
  if (store && store->CheckLevelUnlockItem(levelNoPref, next)) return;
  LoadAdsWhenNewIapOffer();
}

const ProductItemEntity* IngameUI::LevelOffer() const {
  const IAPOfferManager* offers = IAPOfferManager::Instance();
  return offers ? offers->GetProductItemEntity(levelNoPref, 0) : nullptr;
}

void IngameUI::LoadAdsWhenNewIapOffer() {
  // A copy: the catalogue entry may go with the scene.
  const ProductItemEntity* found = LevelOffer();
  std::optional<ProductItemEntity> offer;
  if (found) offer = *found;
  const ProductItemEntity* shown = offer ? &*offer : nullptr;
  eng::Ref<IngameUI> self = this;
  if (skipAds) {
    OpenIAPOfferPanel(shown, [self](bool) {
      if (self) self->LoadNewLevel();
    });
    return;
  }
  CanPopupIapOfferBeforeInterstitialAds(shown, [self, offer](bool taken) {
    if (!self) return;
    if (taken) {
      self->LoadAdsDefault(true);
      return;
    }
    SetActive(self->loadingPanel, true);
    self->ShowCurrencyPanel(false);
    admanager* ads = admanager::Instance.get();
    auto afterAd = [self, offer] {
      if (!self) return;
      ResumeAfterAd();
      SetActive(self->loadingPanel, false);
      self->ShowCurrencyPanel(true);
      self->OpenIAPOfferPanel(offer ? &*offer : nullptr, [self](bool) {
        if (self) self->LoadNewLevel();
      });
    };
    if (!self->skipAds && self->levelNoPref >= self->AdsStartLevel && ads)
      ads->ShowLevelInterstitialAds(afterAd);
    else
      self->LoadNewLevel();
  });
}

void IngameUI::LoadAdsDefault(bool showLoading) {
  if (showLoading) SetActive(loadingPanel, true);
  ShowCurrencyPanel(false);
  admanager* ads = admanager::Instance.get();
  if (skipAds || levelNoPref < AdsStartLevel || !ads) {
    LoadNewLevel();
    return;
  }
  eng::Ref<IngameUI> self = this;
  ads->ShowLevelInterstitialAds([self] {
    ResumeAfterAd();
    if (self) self->LoadNewLevel();
  });
}

void IngameUI::ReplayLevel() { LoadAdsDefault(true); }

void IngameUI::LoadAdsFromRVOrLootBox() {
  eng::Ref<IngameUI> self = this;
  OpenIAPOfferPanel(LevelOffer(), [self](bool) {
    if (self) self->LoadNewLevel();
  });
}

void IngameUI::OpenIAPOfferPanel(const ProductItemEntity* offer, std::function<void(bool)> callback) {
  IAPOfferManager* offers = offer ? IAPOfferManager::Instance() : nullptr;
  if (!offers || offer->storeId == offers->LastPopupOffer || levelNoPref > kLastOfferLevel) {
    if (callback) callback(false);
    return;
  }
  offers->LastPopupOffer = offer->storeId;
  SetActive(winPanel, false);
  SetActive(iapPanel, true);
  if (armorUI) SetActive(armorUI->eventSystem, true);
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
  offers->Open(
      offer,
      [shared](bool taken) {
        if (*shared) (*shared)(taken);
      },
      [shared] {
        if (IAPOfferManager* live = IAPOfferManager::Instance()) live->Close();
        if (*shared) (*shared)(false);
      });
}

void IngameUI::CanPopupIapOfferBeforeInterstitialAds(const ProductItemEntity* offer,
                                                     std::function<void(bool)> callback) {
  if (offer && !offer->noAds) {
    OpenIAPOfferPanel(offer, std::move(callback));
    return;
  }
  if (callback) callback(false);
}

void IngameUI::CloseIAPOfferPanel() {
  if (armorUI) SetActive(armorUI->eventSystem, true);
  if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->Close();
}

// ---- loot crate ------------------------------------------------------------------

void IngameUI::OpenLootBox(int varNo, bool isShopOpen) {
  if (isLootBoxOpened) {
    if (armorUI) armorUI->ReloadLootBox();
  } else {
    isLootBoxOpened = true;
  }
  if (LootManager* loot = armorUI ? armorUI->lootM.get() : nullptr) {
    loot->isShopOpen = isShopOpen;
    loot->canOpenLoot = false;
    loot->SetLoot(varNo, isShopOpen);
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxAppeared(levelNoPref);
}

void IngameUI::OpenLootBoxFromShop() {
  if (armorUI && armorUI->iapCanvas) SetActive(armorUI->iapCanvas->menuPanel, false);
  LootManager* loot = armorUI ? armorUI->lootM.get() : nullptr;
  if (loot) loot->OnlyOne = true;
  if (isLootBoxOpened) {
    if (armorUI) armorUI->ReloadLootBox();
  } else {
    isLootBoxOpened = true;
  }
  if (loot) {
    loot->isShopOpen = true;
    loot->canOpenLoot = false;
    loot->SetLoot(0, true);
  }
}

// ---- scene choice ------------------------------------------------------------------

void IngameUI::LoadNewLevel() {
  metamanager* meta = metaM.get();
  const ABmanager* ab = ABmanager::Instance.get();
  const bool baseVisitDue = isLastWin && meta && meta->isbaseEnabled && (lastScene == 2 || lastScene == 3);
  if (baseVisitDue && ab && ab->ShowBase()) {
    // The remote interval truncated toward zero; an infinity (of either
    // sign) counts as reached, and so does NaN (which truncates to 0).
    const float interval = ab->ShowBaseInterval();
    if (std::isinf(interval) || showBaseInterval >= eng::RtMath::SaturatingToInt(interval)) {
      showBaseInterval = 0;
      eng::Prefs::SetInt("showbaseinterval", 0);
      if (metamanager::BaseCanBeEntered("interval")) {
        meta->LoadPlayerBaseLevel();
        return;
      }
    } else {
      showBaseInterval = eng::RtMath::SaturatingAdd(showBaseInterval, 1);
      eng::Prefs::SetInt("showbaseinterval", showBaseInterval);
    }
  }
  if (baseVisitDue) {
    PlayerBaseHealthPref = eng::Prefs::GetInt(BasePrefKeys::PlayerBaseHealth, 0);
    brickNoPref = StoredValues::PrefBalance(ProgressionPrefKeys::Bricks, "IngameUI");
    prevBaseHealthpref = eng::Prefs::GetInt(BasePrefKeys::PrevBaseHealth, prevBaseHealthpref);
    if (eng::RtMath::SaturatingSub(prevBaseHealthpref, PlayerBaseHealthPref) <= brickNoPref &&
        metamanager::BaseCanBeEntered("bricks")) {
      meta->LoadPlayerBaseLevel();
      return;
    }
  }
  SetActive(loadingPanel, true);
  ShowCurrencyPanel(false);
  const int step = lP ? lP->Currentlevel : eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
  const int target = step == 4 ? 2 : 1;
  if (meta && meta->CheckForceLandBase()) {
    if (showAds) {
      metamanager::hangerForceLand = true;
    } else if (metamanager::BaseCanBeEntered("forced landing")) {
      meta->ForceLandBase();
      return;
    }
  } else if (const MetaDataSaver* store = AttackStore();
             IsAttackLevel() && !showAds && store &&
             store->metaData.AttackEntername.find("base") != std::string::npos &&
             metamanager::BaseCanBeEntered("back from an attack")) {
    // An attack entered from the player base returns there.
    meta->CallBaseEnterEvent();
    eng::SceneManager::LoadSceneAsync(metamanager::kBaseScene);
    return;
  } else if (showAds && meta) {
    meta->ChechBaseUnlockedEnd();
  }
  eng::SceneManager::LoadSceneAsync(target);
}

// ---- fire-mode bar and evolution bar ----------------------------------------

FireModeBarUI* IngameUI::FireModeBar() {
  if (!IsValidFireModeBarComponent(_fireModeBar.get())) InitializeFireModeBar();
  return _fireModeBar.get();
}

void IngameUI::InitializeFireModeBar() {
  ResolveEvolutionBarObject();
  ApplyFireModeHudVisibility(FireModeOn(), false);
  ResolveFireModeBarReference();
  FireModeBarUI* bar = _fireModeBar.get();
  if (!bar) return;
  bar->Bind(rM ? rM->SkillTracker() : nullptr, rC.get());
  if (!FireModeOn()) bar->HideImmediate();
}

void IngameUI::ShowFireModeBar() {
  InitializeFireModeBar();
  ApplyFireModeHudVisibility(FireModeOn(), true);
  if (FireModeBarUI* bar = _fireModeBar.get(); bar && FireModeOn()) bar->ShowAnimated();
}

void IngameUI::RefreshFireModeFromFeatureFlags() {
  InitializeFireModeBar();
  const gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  const bool started = gm && gm->isDone;
  ApplyFireModeHudVisibility(FireModeOn(), started);
  FireModeBarUI* bar = _fireModeBar.get();
  if (!bar) return;
  if (started && !isLevelWin && !isLevelFail && !isEnd && FireModeOn())
    bar->ShowAnimated();
  else
    bar->HideImmediate();
}

void IngameUI::HideFireModeBar() {
  if (FireModeBarUI* bar = FireModeBar()) bar->HideAnimated();
}

void IngameUI::ApplyFireModeHudVisibility(bool fireModeEnabled, bool isRocketFlightStarted) {
  (void)fireModeEnabled;
  (void)isRocketFlightStarted;
  ResolveEvolutionBarObject();
}

bool IngameUI::IsValidFireModeBarComponent(const FireModeBarUI* candidate) const {
  return candidate && candidate->gameObject() != gameObject();
}

void IngameUI::ResolveFireModeBarReference() {
  if (IsValidFireModeBarComponent(_fireModeBar.get())) return;
  if (eng::GameObject* named = FindChildByName("Fire Mode Bar")) {
    FireModeBarUI* bar = named->GetComponent<FireModeBarUI>();
    if (!bar) bar = named->AddComponent<FireModeBarUI>();
    if (IsValidFireModeBarComponent(bar)) {
      _fireModeBar = bar;
      return;
    }
  }
  for (FireModeBarUI* bar : gameObject()->GetComponentsInChildren<FireModeBarUI>(true))
    if (IsValidFireModeBarComponent(bar)) {
      _fireModeBar = bar;
      return;
    }
}

eng::GameObject* IngameUI::FindChildByName(const std::string& nodeName) const {
  eng::Transform* self = transform();
  for (int i = 0; i < self->childCount(); ++i)
    if (eng::Transform* child = self->GetChild(i); child->gameObject()->name() == nodeName) return child->gameObject();
  for (eng::Transform* t : gameObject()->GetComponentsInChildren<eng::Transform>(true))
    if (t->gameObject()->name() == nodeName) return t->gameObject();
  return nullptr;
}

bool IngameUI::IsValidEvolutionBarObject(const eng::GameObject* candidate) const {
  if (!candidate || candidate == gameObject() || candidate == gameplayPanel.get()) return false;
  return candidate->GetComponent<EvolutionBar>() || candidate->name() == "EvolutionBar";
}

void IngameUI::ResolveEvolutionBarObject() {
  if (!IsValidEvolutionBarObject(_evolutionBarObject.get())) _evolutionBarObject = FindEvolutionBarVisualObject();
  HideEvolutionBarVisual();
}

void IngameUI::HideEvolutionBarVisual() {
  eng::GameObject* visual = _evolutionBarObject.get();
  if (IsValidEvolutionBarObject(visual) && visual->activeSelf()) visual->SetActive(false);
}

eng::GameObject* IngameUI::FindEvolutionBarVisualObject() const {
  eng::GameObject* visual = nullptr;
  if (eng::GameObject* named = FindChildByName("EvolutionBar"); IsValidEvolutionBarObject(named)) return named;
  if (eM && TryGetEvolutionBarVisualObject(eM->eBar.get(), visual)) return visual;
  if (rC && rC->rocketM && TryGetEvolutionBarVisualObject(rC->rocketM->evolveBar.get(), visual)) return visual;
  for (EvolutionBar* bar : gameObject()->GetComponentsInChildren<EvolutionBar>(true))
    if (TryGetEvolutionBarVisualObject(bar, visual)) return visual;
  return nullptr;
}

bool IngameUI::TryGetEvolutionBarVisualObject(const EvolutionBar* bar, eng::GameObject*& visual) const {
  visual = nullptr;
  if (!bar) return false;
  if (IsValidEvolutionBarObject(bar->gameObject())) {
    visual = bar->gameObject();
    return true;
  }
  eng::Transform* t = bar->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    eng::GameObject* child = t->GetChild(i)->gameObject();
    if (child->name() == "EvolutionBar" && IsValidEvolutionBarObject(child)) {
      visual = child;
      return true;
    }
  }
  return false;
}

MidFlightDistanceUI* IngameUI::MidFlightUI() const { return _midFlightUI.get(); }

void IngameUI::ShowMidFlightUI() {
  MidFlightDistanceUI* ui = _midFlightUI.get();
  if (!ui || !ui->IsEnabled()) return;
  ui->Init();
  ui->Show();
}

void IngameUI::HideMidFlightUI() {
  if (MidFlightDistanceUI* ui = _midFlightUI.get()) ui->Hide();
}

void IngameUI::UpdateMidFlightProgress(float progress01) {
  MidFlightDistanceUI* ui = _midFlightUI.get();
  if (ui && ui->IsEnabled() && ui->isActiveAndEnabled()) ui->UpdateProgress(progress01);
}
