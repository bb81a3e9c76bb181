// The screen's creation, start, texts, brick check and leaving.
#include "base/PlayerBase.h"

#include <string>

#include "base/Base.h"
#include "base/BaseHooks.h"
#include "base/BaseRules.h"
#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "base/attack/TimeCalculater.h"
#include "base/infopanel.h"
#include "base/speechBubble.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Light.h"
#include "engine/core/Debug.h"
#include "engine/loop/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/UiTweens.h"
#include "foundation/BasePrefKeys.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/stores/ArmoryDataSaver.h"

ENG_COMPONENT(PlayerBase, eng::Behaviour)
ENG_FIELDS(PlayerBase, prevBaseHealthpref, calculateBrickEconomyPref, brickValPref, baseLevelNopref, boostNoPref,
           playerBaseNoPref, brickNoPref, LevelPattern, pR, trajectoryHeight, trajectoryWidth, Startpoint, base,
           revengeData, metaConfig, _infopanel, eventSystem, TotalBrickText, UIBrickText, BoostPercentText,
           nextBoostPercentText, BaseLevelText, BaseNameText, BaseUpgradeLevelText, BaseUpgradeBoostText,
           CompletedBaseText, NextBaseText, RepairBrickNoText, boostFiller, boostBarAnim, baseUpgradePanel,
           baseChangedPanel, baseCompletedPanel, BrickPanel, completedParticleEffect, restoreParticle,
           mainbrickButtonAnim, brickThrowAudio, zeroBrickObj, zeroBrickCam, hasBricksObj, noBricksObj, revengeObj,
           revengeattackPanel, LoadingPanel, LockedCam, armorySave, vM, BaseUpgradeMessageText, speechparent,
           revengeCountText, revengeEnemyContainers, revengeNames, revengeLoot, revengeTimer, revengeFlags,
           revengeButtons, RevengeContainerSkipIts, AttackTimeCntrl, repairButton, repairParticle,
           BuildingbrickButtonAnim, CamAnim, dLight, lightColor, skipItsObj)
ENG_METHODS(PlayerBase, StartShoot, ReleaseShoot, NeedMoreBricks, NeedsBricks, SpawnBrick, UnholdShoot, UpdateSlider,
            CheckItemUnlock, ZeroCameraEnable, ZeroCameraDisable, CheckBrickCount, CheckBaseDamage, LoadLevel,
            ChangeEnvironment, StopVibrate)

namespace {
// Null references are skipped here and in Write, so a scene may leave panels and texts unassigned.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
void Write(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}
}  // namespace

// Static and read straight from the preferences, so it can be asked where no PlayerBase exists. It
// gives the saved level, which during a visit may differ from the member baseLevelNopref.
int PlayerBase::GetBaseLevel() { return eng::Prefs::GetInt("baseLevelNopref", 0); }

void PlayerBase::SavePref(const std::string& key, int value) { eng::Prefs::SetInt(key, value); }

// Loads the stored counters, starts both tallies from them, then sets up the environment and its
// current building. The order matters: the building index can only be checked once the environment
// is chosen, and the throw tally's building is copied only after that check. Start then shows the
// corrected values.
void PlayerBase::Awake() {
  // Stored counters are held to what the base can mean (a balance never
  // below zero, a building's bricks within its cost), so no sum overflows.
  constexpr int kMaxCount = StoredValues::kMaxLevelNo;
  // 1 << 28 is 268,435,456; even seven such values added together stay below the int limit of
  // 2,147,483,647.
  constexpr int kMaxBricks = 1 << 28;
  PlayerBasePartNoPref = StoredValues::PrefLevel("PlayerBasePartNoPref", 0, 0, kMaxCount, "PlayerBase");
  prevBaseHealthpref =
      StoredValues::PrefLevel(BasePrefKeys::PrevBaseHealth, prevBaseHealthpref, 0, kMaxBricks, "PlayerBase");
  // Read after prevBaseHealthpref because that cost is the upper limit here: with a cost of 50 the
  // valid range is 0 to 50.
  PlayerBaseHealthPref =
      StoredValues::PrefLevel(BasePrefKeys::PlayerBaseHealth, 0, 0, prevBaseHealthpref, "PlayerBase");
  calculateBrickEconomyPref = StoredValues::PrefLevel("calculateBrickEconomyPref", 70, 0, kMaxBricks, "PlayerBase");
  // The lower limit is 1, not 0, so that a brick is always worth something.
  brickValPref = StoredValues::PrefLevel("brickValPref", brickValPref, 1, kMaxBricks, "PlayerBase");
  baseLevelNopref = StoredValues::PrefLevel("baseLevelNopref", baseLevelNopref, 0, kMaxCount, "PlayerBase");
  boostNoPref = StoredValues::PrefLevel("boostNoPref", boostNoPref, 0, kMaxBricks, "PlayerBase");
  playerBaseNoPref = StoredValues::PrefLevel("playerBaseNoPref", playerBaseNoPref, 0, kMaxCount, "PlayerBase");
  brickNoPref = StoredValues::PrefBalance(ProgressionPrefKeys::Bricks, "PlayerBase");
  isShowBaseTutorial = eng::Prefs::GetInt("isShowBaseTutorial", 0);
  // The arrival and throw tallies begin equal; they part only while thrown bricks are still in the
  // air.
  baseBrickVal = brickValPref;
  brickLevelNo = baseLevelNopref;
  brickBoostNo = boostNoPref;
  totalBaseHealth = prevBrickBaseHealth = prevBaseHealthpref;
  // Kept as the entry balance, from which LoadLevel works out the bricks spent.
  totalEventBricks = brickNoPref;
  FillOpponentPool();

  // Opens the panel once: the flag is cleared in memory and in the preferences, so the next visit
  // does not repeat it. While the remote switch is off the flag stays set.
  if (ABmanager::ShowBaseTutorialScreen() && isShowBaseTutorial == 1) {
    isShowBaseTutorial = 0;
    eng::Prefs::SetInt("isShowBaseTutorial", 0);
    if (infopanel* info = _infopanel.get()) {
      info->gameObject()->SetActive(true);
      info->OpenInfoPanel();
    }
  }
  Base* b = base.get();
  if (b) {
    const int environments = static_cast<int>(b->BuidingsVar.size());
    // With an empty environment list the upper limit is not tested and the stored number is kept.
    // The fallback to 0 changes the member only; the preference is not rewritten here.
    if (playerBaseNoPref < 0 || (environments > 0 && playerBaseNoPref >= environments)) {
      eng::Debug::LogWarning("PlayerBase:: environment " + std::to_string(playerBaseNoPref) + " does not exist; " +
                             "environment 0 is shown.");
      playerBaseNoPref = 0;
    }
    // Must come before the building check, which compares the index with this environment's
    // partLength.
    b->SetEnvironment(playerBaseNoPref, false, 0);
    // A stale building index never reaches past the environment's buildings.
    if (PlayerBasePartNoPref < 0 || PlayerBasePartNoPref >= b->partLength) {
      eng::Debug::LogWarning("PlayerBase:: building " + std::to_string(PlayerBasePartNoPref) + " is outside the " +
                             std::to_string(b->partLength) + " buildings; building 0 receives the bricks.");
      PlayerBasePartNoPref = 0;
      // The health is reset with the index, because bricks counted for a different building must
      // not show up in building 0.
      PlayerBaseHealthPref = 0;
    }
  }
  // Copied only now, so the throw tally starts from the corrected building and health.
  brickPartNo = PlayerBasePartNoPref;
  brickBasehealth = PlayerBaseHealthPref;
  totalBrickBaseHealth = totalBaseHealth;
  if (b) currentPart = b->SetBrickCurrentBuilding(brickPartNo, true);
  saveStartBaseHealth = calculateBrickEconomyPref;
  eng::Application::targetFrameRate = 60;
  // Taken after FillOpponentPool, so it keeps the flags as they stand at the start of the visit.
  Dummyflags = flags;
  ApplyRemoteBoostBars();
}

void PlayerBase::Start() {
  UpdateTexts();
  UpdateNameTexts();
  UpdateBoostTexts();
  UpdateSlider();
  CheckBrickCount();
  BrickCheck();
}

void PlayerBase::UpdateSlider() {
  if (eng::Image* fill = boostFiller.get()) {
    // The cast forces a fractional result: 25 of 50 gives 0.5, where integer division would give
    // 0. A total of 0 gives an empty bar instead of a division by zero.
    const float to = totalBaseHealth > 0 ? static_cast<float>(PlayerBaseHealthPref) / totalBaseHealth : 0.f;
    eng::tw::FillAmount(fill, to, 0.1f).SetLink(fill->gameObject());
  }
}

void PlayerBase::UpdateTexts() {
  Write(TotalBrickText, std::to_string(brickNoPref));
  Write(UIBrickText, std::to_string(brickNoPref));
}

void PlayerBase::UpdateNameTexts() {
  // The stored level counts from 0, so a new player sees "Level 1".
  Write(BaseLevelText, "Level " + std::to_string(baseLevelNopref + 1));
  if (const Base* b = base.get()) Write(BaseNameText, b->currentBaseName);
}

void PlayerBase::UpdateBoostTexts() {
  Write(BoostPercentText, std::to_string(boostNoPref) + "%");
  Write(nextBoostPercentText, std::to_string(BaseRules::NextBoost(boostNoPref)) + "%");
  ApplyRemoteBoostTexts();
}

// Saves the throw tally rather than the arrival values. Bricks in the air have already left the
// balance, so saving only what has arrived would lose them when the player leaves.
void PlayerBase::SaveBuilding() {
  eng::Prefs::SetInt("PlayerBasePartNoPref", brickPartNo);
  eng::Prefs::SetInt(BasePrefKeys::PlayerBaseHealth, brickBasehealth);
}

// The new balance is stored at once, before the display is updated, so a reward does not depend on
// how the screen is left. BrickCheck then takes down the empty-balance view if there are bricks
// again.
void PlayerBase::AddBrick(int n) {
  brickNoPref = StoredValues::AddToBalance(brickNoPref, n);
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  UpdateTexts();
  BrickCheck();
}

// Switches the empty-balance view half a second after the check. Invoke finds its target by name,
// so renaming ZeroCameraEnable or ZeroCameraDisable means changing these strings as well.
void PlayerBase::BrickCheck() {
  if (brickNoPref > 0) {
    Invoke("ZeroCameraDisable", 0.5f);
    return;
  }
  brickNoPref = 0;
  if (!hasBricksObj.empty()) Show(hasBricksObj.front(), false);
  const Base* b = base.get();
  // While a building is marked as attacked, neither the empty-balance view nor the save is started
  // here. A missing base counts as not attacked.
  if (!b || b->attackedBaseNoPref == 0) {
    Invoke("ZeroCameraEnable", 0.5f);
    SaveBuilding();
  }
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
}

void PlayerBase::ZeroCameraEnable() {
  Show(zeroBrickObj, true);
  Show(zeroBrickCam, true);
}

void PlayerBase::ZeroCameraDisable() {
  Show(zeroBrickObj, false);
  Show(zeroBrickCam, false);
}

// Only ever sets the flag; with no attacked building it keeps its earlier value.
void PlayerBase::CheckBaseDamage() {
  if (const Base* b = base.get(); b && b->attackedBaseNoPref != 0) isBaseDamaged = true;
}

void PlayerBase::CheckRevengeObj() {
  const MetaDataSaver* store = revengeData.get();
  Show(revengeObj, store && store->GetEnemyCount() > 0);
}

void PlayerBase::DisableRevengeObject() {
  Show(revengeObj, false);
  Show(revengeattackPanel, false);
}

// Acts only when the remote switch is on and the balance is used up. Shooting is turned off before
// the popup opens, so a held button does not go on throwing behind it.
void PlayerBase::NeedMoreBricks() {
  if (!ABmanager::NewOutfOfCurrency() || brickNoPref > 0) return;
  canShoot = false;
  NeedsBricks();
}

void PlayerBase::NeedsBricks() {
  if (!BaseHooks::openNeedBricks) return;
  // The callback holds a reference instead of a raw this pointer and tests it when the answer
  // arrives, since the screen may have been destroyed while the popup was open.
  eng::Ref<PlayerBase> self = this;
  BaseHooks::openNeedBricks([self](int clickType) {
    if (PlayerBase* screen = self.get()) screen->HandleNeedBricks(clickType);
  });
}

// Click types 2 and 4 pay bricks and show the brick panel, 3 leaves for the level, and other
// values change nothing.
void PlayerBase::HandleNeedBricks(int clickType) {
  switch (clickType) {
    case 2:  // the popup's pack of 1000 bricks
      AddBrick(1000);
      Show(BrickPanel, true);
      break;
    case 4:  // the video's 50 bricks
      AddBrick(50);
      Show(BrickPanel, true);
      break;
    case 3: LoadLevel(); break;
    default: break;
  }
}

// Shows the loading panel, stores the balance and the building, reports the visit, and only then
// starts the scene load. The saves must come before the load, because the next scene has only the
// stored values to go by.
void PlayerBase::LoadLevel() {
  Show(LoadingPanel, true);
  const int step = eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  SaveBuilding();
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    const Base* b = base.get();
    analytics->exitBase(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), b ? b->shieldNoPref : 0,
                        b && b->IsDamaged() ? 1 : 0);
    // The amount is the entry balance minus the present one: entering with 120 bricks and leaving
    // with 45 reports 75.
    analytics->MoneyTransaction(true, totalEventBricks - brickNoPref, brickNoPref, "BrickSpent", "bricks", "NO SHOP");
  }
  // Step 4 loads scene 2; other steps, including the default 0 when nothing is stored, load scene
  // 1.
  eng::SceneManager::LoadSceneAsync(step == 4 ? 2 : 1);
}
