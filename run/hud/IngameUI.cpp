#include "run/hud/IngameUI.h"

#include <algorithm>
#include <string>

#include "base/metamanager.h"
#include "devtools/DebugModeProtection.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/switches/FireModeSwitch.h"
#include "foundation/ui/CommonCanvas.h"
#include "progression/economy/EconomyManager.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/BattleWinPanel.h"
#include "run/RunPrefKeys.h"
#include "run/gamemanager.h"
#include "run/stack/newrocketContrlr.h"
#include "run/plane/planeCntrlr.h"
#include "run/level/ringmanager.h"

ENG_COMPONENT(IngameUI, eng::Behaviour)
ENG_FIELDS(IngameUI, levelNoPref, gM, rM, rC, menuPanel, gameplayPanel, fullScreenStartButton, iapPanel, LevelText,
           menuTutorialObj, TutorialObj, armorUI, skipItsText, skipItsUIObj, eM, metaM, commonUI, battleWinPanel,
           cashText, cashUIObj)
ENG_METHODS(IngameUI, StartGame, HideGameplayPanel)

void IngameUI::Awake() {
  if (!Instance) Instance = this;
  GetPrefs();
}

void IngameUI::GetPrefs() {
  levelNoPref = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  levelwinEventPref = eng::Prefs::GetInt("levelwinEventPref", 0);
  levelfailEventPref = eng::Prefs::GetInt("levelfailEventPref", 0);
  cashPref = eng::Prefs::GetInt(RunPrefKeys::Cash, 0);
  planeUpgradedPref = eng::Prefs::GetInt("planeUpgradedPref", 0);
  showBaseInterval = eng::Prefs::GetInt("showbaseinterval", 0);
  isLevelWin = levelwinEventPref == 1;
  isLevelFail = levelfailEventPref == 1;
}

void IngameUI::GetInstance() { pS = pluginScript::Instance; }

int IngameUI::GetLevel() {
  if (!Instance) return eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  return Instance->levelNoPref;
}

int IngameUI::GetDisplayLevelNo() const {
  const int n = levelNoPref + 1;
  ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->ignoeBossLevels() ? n - n / 5 : n;
}

void IngameUI::Start() {
  GetInstance();
  ABmanager* ab = ABmanager::Instance.get();
  if (LevelText) {
    if (ab && ab->upgrade_stats_eb()) {
      const int chapter = eng::Prefs::GetInt("upgradeStatsLevelNoPref", 0);
      LevelText->text = "Chapter " + std::to_string(chapter < 2 ? 1 : chapter);
    } else {
      LevelText->text = "Level " + std::to_string(GetDisplayLevelNo());
    }
  }
  if (cashText) cashText->text = std::to_string(cashPref);
  if (pS) pS->HideBanners();
  if (menuTutorialObj) menuTutorialObj->SetActive(rM && rM->l && rM->l->StartRocket);
  if (!(ab && ab->newIAPs()) && skipItsUIObj) skipItsUIObj->SetActive(false);
}

void IngameUI::StartGame() {
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->isDone) return;
  ABmanager* ab = ABmanager::Instance.get();
  if (ab && ab->upgrade_stats_eb() && eng::Prefs::GetInt("upgradeStatsLevelNoPref", 0) == 1 &&
      eng::Prefs::GetInt("upgradeStatsCardsIntroduced", 0) == 0)
    eng::Prefs::SetInt("upgradeStatsCardsIntroduced", 1);
  CallStartEvent();
  if (gm) gm->GameStart();
  if (gm && (gm->isRocketGame || gm->isAttackGame)) {
    StartCoroutine(SwipeTut());
    if (rC) rC->CalculateValues();
  }
  if (menuPanel) menuPanel->SetActive(false);
  if (skipItsUIObj) skipItsUIObj->SetActive(false);
  if (gameplayPanel) gameplayPanel->SetActive(true);
  if (pS) pS->ShowBanners();
}

void IngameUI::CallStartEvent() {
  if (!pS) return;
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->isAttackGame) return;
  const char* startType = isLevelWin ? "replay" : isLevelFail ? "retry" : "new";
  int hp = 0;
  if (gm && gm->pC) hp = eng::RtMath::SaturatingToInt(gm->pC->planeHealth);
  int tickets = 0;
  if (gm && gm->iapData) tickets = gm->iapData->iapData.skipItsCount;
  ABmanager* ab = ABmanager::Instance.get();
  const bool persistent = ab && ab->PersistentLevelEnabled();
  pS->MissionStarted(levelNoPref + 1, startType, jackPotBossNo + 1, jackPotBossName, hp, tickets,
                     ab ? ab->LevelSet() : 0, persistent, persistent ? eng::Prefs::GetInt("LastLevelIndex", 0) : 0);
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
  const float share = power / winPower;
  if (share >= 0.95f) return 3;
  if (share >= 0.7f) return 2;
  if (share >= 0.3f) return 1;
  return 0;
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
}

void IngameUI::EndRun(bool win) {
  if (isEnd) return;
  isEnd = true;
  isFromWin = win;
  if (gameplayPanel) gameplayPanel->SetActive(false);
}

void IngameUI::Win(float delay) {
  (void)delay;
  EndRun(true);
}

void IngameUI::Fail(float delay, bool isPlaneDestroyed) {
  (void)delay;
  (void)isPlaneDestroyed;
  EndRun(false);
}

void IngameUI::NoRocketsFail(float delay) {
  (void)delay;
  EndRun(false);
}

void IngameUI::Update() {
  if (DebugModeProtection::IsSessionUnlocked()) DeveloperKeys();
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
  SetCashValue(cashPref + static_cast<int>(val), true);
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
  SetCashValue(std::max(cashPref - amount, 0), true);
}

void IngameUI::SkipNextLevel() {
  if (eM) eM->SaveBrick();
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

void IngameUI::OpenLootBox(int varNo, bool isShopOpen) {
  // Resetting a crate already shown (ArmoryUI.ReloadLootBox) and opening crate
  // kind varNo (LootManager.SetLoot) come with the loot crates; until then the
  // HUD keeps its marks and the loot manager its flags.
  (void)varNo;
  isLootBoxOpened = true;
  if (LootManager* loot = armorUI ? armorUI->lootM.get() : nullptr) {
    loot->isShopOpen = isShopOpen;
    loot->canOpenLoot = false;
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxAppeared(levelNoPref);
}

void IngameUI::HideGameplayPanelForEndPhase(float delay) {
  if (!gameplayPanel) return;
  const ABmanager* ab = ABmanager::Instance.get();
  if (!ab || !FireModeSwitch::IsEnabled(ab->fire_mode()) || delay <= 0) {
    gameplayPanel->SetActive(false);
    return;
  }
  Invoke("HideGameplayPanel", delay);
}

void IngameUI::HideGameplayPanel() {
  if (gameplayPanel) gameplayPanel->SetActive(false);
}

// The reward itself (chest, coin flight, cash) comes with the result screens.
void IngameUI::JackpotBossReward() {}
