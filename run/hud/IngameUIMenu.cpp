/*
 * Switches the interface between the main menu, the plane upgrade screen and a running game, and
 * counts stars during the run. StartGame is the turning point: it reports the start to analytics,
 * starts the game manager, then swaps the menu panels for the gameplay panel. Boss bases under the
 * upgrade-stats switch use a reduced menu that shows only a start button. SetSliderValue turns
 * bomb power into stars, which the win panel reads later.
 */
#include "base/MetaDataSaver.h"
#include "engine/camera/Camera.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/storage/Prefs.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"
#include "progression/upgradestats/ui/MainMenuCardsVisibilityController.h"
#include "run/gamemanager.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"

// True only with the upgrade-stats switch on and a base level running.
// EnsureBossStartButtonOnlyUiVisible and StartGame both ask it, so showing and hiding the button
// follow one rule.
bool IngameUI::ShouldUseBossStartButtonOnlyUi() const {
  const ABmanager* ab = ABmanager::Instance.get();
  const gamemanager* gm = GM();
  return ab && ab->upgrade_stats_eb() && gm && gm->isBaseLevel;
}

void IngameUI::EnsureBossStartButtonOnlyUiVisible() {
  if (!ShouldUseBossStartButtonOnlyUi()) return;
  // The menu roots are switched on first, then the parts that do not belong to the reduced menu
  // are switched off, leaving the start button of the stats panel.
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
  // A panel once found is kept. A failed search leaves the reference empty, so the next call
  // searches the scene again.
  if (_bossStartUpgradeStatsPanel) return _bossStartUpgradeStatsPanel.get();
  GlobalUpgradeStatsPanelUI* panel = GlobalUpgradeStatsPanelUI::FindInScene(gameObject()->scene());
  _bossStartUpgradeStatsPanel = panel ? panel->gameObject() : nullptr;
  return _bossStartUpgradeStatsPanel.get();
}

// DisablePlaneUpgrade undoes this, so a panel hidden here needs a matching line there.
void IngameUI::EnablePlaneUpgrade() {
  if (menuPanel) menuPanel->SetActive(false);
  if (armorUI && armorUI->menuPanel) armorUI->menuPanel->SetActive(false);
  if (PlaneUpgradePanel) PlaneUpgradePanel->SetActive(true);
  // The assigned shop manager comes first and the global instance is the fallback.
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
  // EnablePlaneUpgrade hides the fuel bar unconditionally, but it returns only while the
  // upgrade-stats feature is on.
  if (UpgradeStatsManager::IsFeatureEnabled() && rC && rC->fuelBarUI) rC->fuelBarUI->gameObject()->SetActive(true);
  if (pS) pS->UnlockedItem("Fire Bomb", "Bombs", levelNoPref, true);
}

// Does nothing once the game manager reports the run as done, so a late press cannot start it
// again.
void IngameUI::StartGame() {
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->isDone) return;
  // The button goes at once, before the start event and GameStart run.
  if (ShouldUseBossStartButtonOnlyUi())
    if (eng::GameObject* panel = ResolveBossStartUpgradeStatsPanel())
      if (auto* stats = panel->GetComponent<GlobalUpgradeStatsPanelUI>()) stats->HideStartButtonImmediate();
  ABmanager* ab = ABmanager::Instance.get();
  // Marks the cards as introduced a single time: the stored stats level must be exactly 1 and the
  // mark still 0. Saving at once keeps the mark if the app closes during the run.
  if (ab && ab->upgrade_stats_eb() && eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0) == 1 &&
      eng::Prefs::GetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 0) == 0) {
    eng::Prefs::SetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 1);
    eng::Prefs::Save();
  }
  if (ab && ab->upgrade_stats_eb())
    if (UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get()) stats->AdvanceRvInterlevel();
  // Called before GameStart so the event reports health and tickets as they stood before the run
  // began.
  CallStartEvent();
  if (gm) gm->GameStart();
  // Rocket and attack runs share the world camera, the swipe hint and the stack values; the attack
  // part below adds its own steps.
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
  // Without an analytics object nothing is gathered.
  if (!pS) return;
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  // Attacks have their own event, which takes levelNoPref as it is. The mission event further down
  // adds one, so index 4 is reported there as mission 5.
  if (gm && gm->isAttackGame) {
    const MetaDataSaver* store = AttackStore();
    pS->AttackLevelStarted(levelNoPref, store ? store->metaData.AttackRvEntrance : "", BaseWasAttacked() ? 1 : 0);
    return;
  }
  // A win outranks a failure: with both flags set the type is replay, and with neither it is new.
  const char* startType = isLevelWin ? "replay" : isLevelFail ? "retry" : "new";
  int hp = 0;
  if (gm && gm->pC) hp = eng::RtMath::SaturatingToInt(gm->pC->planeHealth);
  int tickets = 0;
  if (gm && gm->iapData) tickets = gm->iapData->iapData.skipItsCount;
  ABmanager* ab = ABmanager::Instance.get();
  // The stored level index is sent only while persistent levels are on; otherwise 0 is sent, so an
  // old value cannot slip into the event.
  const bool persistent = ab && ab->PersistentLevelEnabled();
  pS->MissionStarted(levelNoPref + 1, startType, jackPotBossNo + 1, jackPotBossName, hp, tickets,
                     ab ? ab->LevelSet() : 0, persistent,
                     persistent ? eng::Prefs::GetInt(CombatPrefKeys::LastLevelIndex, 0) : 0);
  if (const ArmoryUI* armory = armorUI.get())
    pS->missionStartedItems(armory->GetBombItemEvent(), armory->GetGunItemEvent(), armory->GetPlaneItemEvent());
}

// The hint appears half a second after the start and stays for three seconds. TutorialObj is
// tested again after each wait because it may have gone meanwhile.
eng::Routine IngameUI::SwipeTut() {
  co_await eng::Wait{0.5f};
  if (TutorialObj) TutorialObj->SetActive(true);
  co_await eng::Wait{3};
  if (TutorialObj) TutorialObj->SetActive(false);
}

int IngameUI::StarsFor(float power, float winPower) {
  // Written as a negated comparison so that NaN is caught along with zero and negative targets,
  // before the division. For example, power 350 against a target of 500 is 70 percent, which gives
  // 2 stars.
  if (!(winPower > 0)) return 0;
  return StarsForPercent(100 * power / winPower);
}

void IngameUI::SetSliderValue() {
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  newrocketContrlr* stack = rC.get();
  if (!gm || !stack) return;
  if (!(gm->WinPowerNo > 0)) {
    // Before canStart is set, a missing target passes silently. Afterwards the warning is logged
    // once, since noTargetLogged_ blocks repeats.
    if (gm->canStart && !noTargetLogged_) {
      noTargetLogged_ = true;
      eng::Debug::LogWarning("[IngameUI] the level's power target is not positive; the run counts no star", this);
    }
    starVal = 0;
    return;
  }
  starVal = StarsFor(static_cast<float>(stack->currentPowerNo), gm->WinPowerNo);
  // The win panel keeps its own copy, so it is updated along with the field. EnableWinPanel later
  // replaces the count on boss levels.
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->starVal = starVal;
}
