/*
 * Ends a run, shows its result and handles the rewards and second chances that follow. Win, Fail
 * and NoRocketsFail each close the run through the shared isEnd flag and schedule a method that
 * reports to analytics and opens the matching panel. EnableWinPanel also adds the stars to the
 * loot crate, which decides the route taken when the player moves on. A rewarded revive reopens
 * the run after a countdown, while a rewarded skip goes on to the next level without ads.
 */
#include <string>

#include "base/metamanager.h"
#include "combat/boss/enemies/enemyManager.h"
#include "combat/gun/planegunmanager.h"
#include "engine/camera/RenderSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/storage/Prefs.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "gameui/Settingspanel.h"
#include "progression/loot/LootCratePanel.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/BattleFailPanel.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "run/hud/IngameUIInternal.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/ParticleControlScript.h"
#include "shop/shopmanager.h"

using ingameui_internal::SetActive;

namespace {

// One amount serves the grant, the coin animation and the analytics event, so the three agree.
constexpr int kJackpotCash = 2000;

eng::Vec2 ScreenCentre() {
  return eng::Vec2(static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2);
}

}  // namespace

// ---- run end ----------------------------------------------------------------

void IngameUI::SetLastLevel() { lastScene = IsAttackLevel() ? 1 : IsRocketLevel() ? 2 : IsBossLevel() ? 3 : 0; }

void IngameUI::Win(float Delay) {
  // The first ending counts. Further calls to Win, Fail or NoRocketsFail are ignored until
  // RevivePlane clears isEnd.
  if (isEnd) return;
  isLastWin = true;
  // Records which kind of level was won; LoadNewLevel uses it to decide on a visit to the player
  // base.
  SetLastLevel();
  isEnd = true;
  const gamemanager* gm = GM();
  // Upgrade stats are reset only when the feature is on and the boss is dead, so other wins keep
  // them.
  if (UpgradeStatsManager::IsFeatureEnabled() && gm && gm->IsBossDead) UpgradeStatsManager::Instance->ResetStats();
  Invoke("WinMethod", Delay);
}

void IngameUI::Fail(float Delay, bool isPlaneDestroy) {
  if (isEnd) return;
  isLastWin = false;
  isEnd = true;
  HideFuelBar();
  // Both targets are looked up by name after the delay, so these strings must match the method
  // names.
  Invoke(isPlaneDestroy ? "PlaneFailMethod" : "FailMethod", Delay);
}

// Running out of bombs has its own result method, which borrows the plane-destroyed panel with
// other text.
void IngameUI::NoRocketsFail(float Delay) {
  if (isEnd) return;
  isEnd = true;
  HideFuelBar();
  Invoke("NORocketFailMethod", Delay);
}

void IngameUI::HideFuelBar() {
  if (PlaneFuelBarUI* bar = rC ? rC->fuelBarUI.get() : nullptr) bar->Hide();
}

// A panel under an inactive parent or a disabled canvas stays invisible even when it is switched
// on itself, so the root, the canvas object and the canvas component are all enabled first.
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
  // Campaign events count from 1 while levelNoPref counts from 0, so index 4 is reported as
  // mission 5. The attack event below sends the index unchanged.
  const int mission = levelNoPref + 1;
  if (!IsAttackLevel()) {
    const ABmanager* ab = ABmanager::Instance.get();
    const bool persistent = ab && ab->PersistentLevelEnabled();
    if (analytics) {
      // Boss levels skip this smaller event and send only MissionCompleted.
      if (!IsBossLevel()) analytics->miniLevelCompleted(mission, 3);
      int hp = 0;
      const gamemanager* gm = GM();
      if (gm && gm->pC) hp = eng::RtMath::SaturatingToInt(gm->pC->planeHealth);
      analytics->MissionCompleted(mission, StartType(), jackPotBossNo + 1, jackPotBossName, hp,
                                  gm && gm->iapData ? gm->iapData->GetSkipItsCount() : 0, ab ? ab->LevelSet() : 0,
                                  persistent, persistent ? eng::Prefs::GetInt(CombatPrefKeys::LastBuildingStart, 0) : 0,
                                  persistent ? eng::Prefs::GetInt(CombatPrefKeys::TempDestroyedPart, 0) : 0);
    }
    // Field and stored value change together, and both stay set until ResetLevelMarkers clears
    // them on the way to the next level.
    levelwinEventPref = 1;
    eng::Prefs::SetInt("levelwinEventPref", 1);
    if (analytics) analytics->LevelEndScreenShown(mission);
  } else if (analytics) {
    const metamanager* meta = metaM.get();
    analytics->AttackLevelCompleted(levelNoPref, "", meta && meta->attackedBaseNoPref != 0 ? 1 : 0);
  }
  // Reached after campaign and attack wins alike, with or without analytics.
  EnableWinPanel();
}

void IngameUI::EnableWinPanel() {
  EnsureUiCanvasActive();
  HideFuelBar();
  // On a boss level the enemy manager's count replaces the one from bomb power. This must come
  // before the panel and the crate receive starVal.
  if (IsBossLevel() && enemyM) starVal = enemyM->CheckStarsCount();
  eng::Debug::Log("Win panel stars: " + std::to_string(starVal));
  if (BattleWinPanel* panel = battleWinPanel.get()) panel->starVal = starVal;
  SetActive(winPanel, true);
  const gamemanager* gm = GM();
  if (gm && gm->HasSkipIts()) SetActive(skipItsUIObj, true);
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  if (levelNoPref > 1) {
    // The slider reads the stored star counts before AddStarsCount is called, so it starts from
    // the state before this win.
    SetWinLootSlider(false);
    LoadWinLootFiller(false);
    // A true result means a crate is due. AdvanceAfterLevelEnd reads the flag and opens the crate
    // instead of going straight to the ads.
    if (store && store->AddStarsCount(starVal)) openLootCrate = true;
  } else {
    // For level indexes 0 and 1 no stars go to the crate: the slider's whole parent group is
    // hidden and the stars are told not to move.
    if (eng::GameObject* slider = armorUI ? armorUI->winlootBoxSlider.get() : nullptr)
      if (eng::Transform* group = slider->transform()->parent()) group->gameObject()->SetActive(false);
    LoadWinLootFiller(true);
  }
  SetActive(commonPanel, false);
  SetActive(popEffect, true);
  ShowCurrencyPanel(true);
  // The level's reward flies to the cash counter (shown only: the cash is
  // stored when the next button pays it).
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) shop->PlayEndPart(ScreenCentre());
  if (ShouldShowRateUsAfterWin()) ShowRateUs();
  eng::RenderSettings::set_fog(false);
}

// Shared by the three failure methods, which differ in the location text. A missing plane reports
// health 0 and missing purchase data reports 0 tickets.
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
    // Read before isLevelFail is raised below, so this failure cannot affect the type it is
    // reported under.
    const char* type = StartType();
    // The failure mark is set only while neither result is recorded, so a level already won or
    // failed keeps its first mark.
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
  // The skip object is set both ways, so one left visible earlier disappears when no tickets
  // remain.
  SetActive(FailSkipItsObj, gm && gm->HasSkipIts());
}

void IngameUI::PlaneFailMethod() {
  if (eng::Text* text = failpaneltext.get()) text->text = "Plane Destroyed!";
  if (!IsAttackLevel()) {
    if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
      analytics->miniLevelFailed(levelNoPref + 1, 1);
    SendMissionFailed(StartType(), "PlaneDestroyed");
  }
  // The panel opens for attack levels too; only the analytics above are limited to the campaign.
  SetActive(PlanefailPanel, true);
  if (armorUI && armorUI->iapCanvas) SetActive(armorUI->iapCanvas->menuPanel, false);
  if (BattleFailPanel* panel = planFailanel.get()) panel->Refeash();
  const gamemanager* gm = GM();
  SetActive(planeDestorySkipItsObj, gm && gm->HasSkipIts());
}

void IngameUI::NORocketFailMethod() {
  // Text and picture of the plane-destroyed panel are changed before it is shown, since this
  // ending has no panel of its own.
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
  // Needs both the panel and the store, as the slider combines this run's stars with the saved
  // count and the next goal.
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
  // The first child has its own active flag, which switching the parent does not change, so it is
  // set as well.
  if (cash->transform()->childCount() > 0) cash->transform()->GetChild(0)->gameObject()->SetActive(v);
}

int IngameUI::GetCurrentUpgradeStatsChapter() {
  const int chapter = eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0);
  // Values below 2, including the 0 of a player with nothing stored, count as chapter 1; 2 and
  // above are returned unchanged.
  return chapter < 2 ? 1 : chapter;
}

bool IngameUI::ShouldShowRateUsAfterWin() const {
  // settingOn is raised by ShowRateUs, so the prompt is not requested again while it stays set.
  if (settingOn || !sP) return false;
  // With upgrade stats on, the prompt waits for a dead boss in one exact chapter; otherwise it
  // depends on one exact level index. Other values do not qualify, even later ones.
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
  // RevivePlane receives the outcome of the reward, so nothing is revived by the press itself.
  admanager::RewardButtonFor("PlaneRevive", this, &IngameUI::RevivePlane, planeDestorySkipItsObj.get());
}

void IngameUI::RevivePlane(bool isSuccess) {
  if (!isSuccess) return;
  // Cleared so the revived run can be won or lost again; while it is set, Win and Fail return at
  // once.
  isEnd = false;
  SetActive(PlanefailPanel, false);
  if (rC) rC->Revive();
  StartCoroutine(EnableMovement());
}

eng::Routine IngameUI::EnableMovement() {
  gameObject()->SetActive(true);
  SetActive(continuePanel, true);
  // The countdown takes 3.2 seconds: 1.2 before the text turns to 2, then one second each for 2
  // and 1. The references are read again after each wait in case the objects have gone.
  co_await eng::Wait{1.2f};
  if (eng::Text* text = countdownText.get()) text->text = "2";
  co_await eng::Wait{1};
  if (eng::Text* text = countdownText.get()) text->text = "1";
  co_await eng::Wait{1};
  SetActive(continuePanel, false);
  newrocketContrlr* stack = rC.get();
  if (!stack) co_return;
  // The gun works again and immunity ends only if the bomb drop has not begun. Movement is
  // released in both cases.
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
  // Must be set before SkipNextLevel, because the ad steps it leads to read skipAds. An
  // unsuccessful reward changes nothing and leaves the fail panel open.
  skipAds = true;
  SkipNextLevel();
}

// ---- jackpot reward -----------------------------------------------------------

void IngameUI::JackpotBossReward() { StartCoroutine(RewardJackpot()); }

eng::Routine IngameUI::RewardJackpot() {
  // The sequence runs about 6.6 seconds: the chest appears after 2, the reward panel and cash 1.6
  // later, the chest goes after another 1.5 and the panel after a final 1.5.
  co_await eng::Wait{2};
  gamemanager* gm = GM();
  // Held across the waits, so the chest hidden at the end is the one shown here. An empty
  // reference is passed over by SetActive.
  eng::Ref<eng::GameObject> chest = gm ? gm->ChestObj : eng::Ref<eng::GameObject>();
  SetActive(chest, true);
  if (gm && gm->smokePart) gm->smokePart->Play();
  co_await eng::Wait{1.6f};
  SetActive(bossRewardPanel, true);
  // The cash is stored when it is granted; the coin flight only animates it.
  AddCash(static_cast<float>(kJackpotCash));
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) {
    // The coin count is set before the flight starts so that this flight uses it.
    if (shop->shopPS) shop->shopPS->coinsCount = 40;
    shop->ShowStoredCashPart(ScreenCentre(), static_cast<float>(kJackpotCash));
  }
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("cash");
  // Sent after AddCash, so cashPref is read once the grant has been made.
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->MoneyTransaction(false, kJackpotCash, cashPref, "Boss Kill Reward", "cash", "cash");
  co_await eng::Wait{1.5f};
  SetActive(chest, false);
  co_await eng::Wait{1.5f};
  SetActive(bossRewardPanel, false);
}
