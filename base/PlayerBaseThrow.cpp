// The screen's throwing: the held button, the arcs, the throw tally, the
// arrivals, a building's completion and the environment change.
#include <cmath>
#include <string>

#include "base/Base.h"
#include "base/BaseHooks.h"
#include "base/BaseRules.h"
#include "base/MetaDataSaver.h"
#include "base/PlayerBase.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/random/Random.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/BasePrefKeys.h"
#include "foundation/DebugLockSession.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/stores/ArmoryDataSaver.h"

namespace {
constexpr int kArcPoints = 20;
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
void Write(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}
void Shake(const eng::Ref<eng::Animator>& anim, bool on) {
  if (eng::Animator* a = anim.get()) a->SetBool("ContinueShake", on);
}
}  // namespace

// Throws one brick per physics step while the button is held, so the throwing rate follows the
// fixed time step and not the frame rate.
void PlayerBase::FixedUpdate() {
  if (StopAction || !canShoot || !eng::Input::GetMouseButton(0)) return;
  const Base* b = base.get();
  if (!b || brickPartNo >= b->partLength || isBaseDamaged) return;
  if (b->attackedBaseNoPref != 0) isBaseDamaged = true;
  if (brickNoPref > 0) ThrowOnce();
}

void PlayerBase::Update() {
  UpdateRevengeRows();
  if (canShoot) Shake(mainbrickButtonAnim, eng::Input::GetMouseButton(0));
  // The developer keys, only in a session the debug lock has unlocked.
  if (!DebugLockSession::IsUnlocked()) return;
  if (eng::Input::GetKeyDown(eng::KeyCode::B)) ChangeEnvironment();
  if (eng::Input::GetKeyDown(eng::KeyCode::O)) AddBrick(1000);
}

void PlayerBase::SpawnBrick() {
  if (brickNoPref > 0) ThrowOnce();
}

void PlayerBase::StartShoot() {
  canShoot = true;
  // isBrickAudio remembers that the loop is playing, so repeated calls do not restart the sound
  // from its beginning.
  if (eng::AudioSource* audio = brickThrowAudio.get(); audio && !isBrickAudio) {
    audio->loop = true;
    audio->Play();
    isBrickAudio = true;
  }
}

// Passing true stops the sound and the shaking but leaves canShoot alone. Either way the bricks
// held and the building are saved.
void PlayerBase::StopShoot(bool stopBool) {
  if (!stopBool) canShoot = false;
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  SaveBuilding();
  Shake(mainbrickButtonAnim, false);
  if (eng::AudioSource* audio = brickThrowAudio.get(); audio && isBrickAudio) audio->Stop();
  isBrickAudio = false;
}

void PlayerBase::MakeArc(eng::Vec3 start, eng::Vec3 end) {
  // Successive throws alternate between the two width limits, trajectoryWidth.x and
  // trajectoryWidth.y, which decide how far the arc swings and to which side.
  isRight = !isRight;
  width = eng::Random::Range(0.f, isRight ? trajectoryWidth.x : trajectoryWidth.y);
  height = eng::Random::Range(trajectoryHeight.x, trajectoryHeight.y);
  points.assign(kArcPoints, eng::Vec3::zero);
  for (int i = 0; i < kArcPoints; ++i) {
    const float t = static_cast<float>(i) / kArcPoints;
    // A half sine wave is added to the straight line. At i = 0 it is 0, so the arc leaves exactly
    // from the start; at i = 10, t is 0.5 and the full width and height apply.
    const float bump = std::sin(t * eng::Mathf::PI);
    points[static_cast<std::size_t>(i)] = start + (end - start) * t + eng::Vec3(bump * width, bump * height, 0);
  }
}

// Two sets of counters run side by side. The throw moves the brick ones (brickPartNo,
// brickBasehealth, brickLevelNo) at once through ThrowTally; the arrival moves those on display
// (PlayerBasePartNoPref, PlayerBaseHealthPref, baseLevelNopref) later through BuildBase. Keep the
// two in step when changing either.
void PlayerBase::ThrowOnce() {
  eng::Vec3 start = Startpoint ? Startpoint->position() : eng::Vec3::zero;
  // With no current part the arc ends where it starts.
  eng::Vec3 end = currentPart ? currentPart->position() : start;
  MakeArc(start, end);
  eng::Behaviour* mover = nullptr;
  if (!pR.empty()) {
    // The movers are reused in turn: with three of them, index 2 is followed by 0.
    PartNo = PartNo + 1 >= static_cast<int>(pR.size()) ? 0 : PartNo + 1;
    mover = pR[static_cast<std::size_t>(PartNo)].get();
  }
  if (mover && BaseHooks::flyBrick) {
    mover->gameObject()->SetActive(true);
    // A mover still in flight when reused counts as arrived.
    if (BaseHooks::brickInFlight && BaseHooks::brickInFlight(*mover)) {
      // The old flight is stopped and its arrival counted here, before the mover is sent off
      // again, so the display does not fall behind the bricks thrown.
      if (BaseHooks::stopBrick) BaseHooks::stopBrick(*mover);
      BuildBase();
    }
    BaseHooks::flyBrick(*mover, *this, points);
  }
  // Only the number of bricks left is taken from this result; ThrowTally works out the building's
  // progress from the same inputs, which must not change in between.
  const BaseRules::Throw t = BaseRules::ThrowInto(brickNoPref, brickValPref, brickBasehealth, totalBrickBaseHealth);
  brickNoPref = t.bricksLeft;
  UpdateTexts();
  ThrowTally();
  BrickCheck();
  if (!mover || !BaseHooks::flyBrick) BuildBase();  // no mover to carry it: it arrives at once
  // A throw that has just filled a building sets StopAction, and then the shortage notice is not
  // scheduled.
  if (ABmanager::NewOutfOfCurrency() && brickNoPref <= 0 && !StopAction) {
    canShoot = false;
    Invoke("NeedsBricks", 0.5f);
  }
}

void PlayerBase::ThrowTally() {
  // Zero is passed for the bricks because ThrowOnce has already deducted them; only the refund,
  // the health and the filled mark are used here.
  const BaseRules::Throw t = BaseRules::ThrowInto(0, brickValPref, brickBasehealth, totalBrickBaseHealth);
  if (t.refund > 0) AddBrick(t.refund);
  brickBasehealth = t.health;
  bool filled = false;
  bool advanced = false;
  if (t.filled) {
    filled = true;
    brickLevelNo += 1;
    // The level is raised before the cost is asked for, so this is the price of the next building.
    // The step value is kept and fed into the following calculation.
    const BaseRules::Cost c = BaseRules::BuildingCost(LevelPattern, brickLevelNo, calculateBrickEconomyPref);
    eng::Debug::Log("M is : " + std::to_string(c.steps));
    eng::Debug::Log("startHealth is : " + std::to_string(calculateBrickEconomyPref));
    for (int i = 1; i <= c.steps; ++i) eng::Debug::Log("H is : " + std::to_string(calculateBrickEconomyPref + 15 * i));
    prevBrickBaseHealth = c.cost;
    calculateBrickEconomyPref = c.stepValue;
    eng::Prefs::SetInt("calculateBrickEconomyPref", calculateBrickEconomyPref);
    eng::Prefs::SetInt(BasePrefKeys::PrevBaseHealth, prevBrickBaseHealth);
    totalBrickBaseHealth = prevBrickBaseHealth;
    Base* b = base.get();
    // With a partLength of 5, index 3 moves on to 4, while index 4 is the last building and takes
    // the other branch.
    if (b && brickPartNo < b->partLength - 1) {
      brickPartNo += 1;
      advanced = true;
      brickBasehealth = 0;
      currentPart = b->SetBrickCurrentBuilding(brickPartNo, false);
      StopAction = true;
      // StopShoot also saves, so the part number and the empty health have to be set before this
      // call.
      StopShoot(false);
      SaveThrownCompletion(false);
      // Input stays off until CheckItemUnlock switches it back on, after the last bricks have
      // landed and the upgrade panel has been shown.
      Show(eventSystem, false);
    } else {
      // The change of environment is not started here; it waits for the arriving bricks, when
      // CompleteBuilding finds no further part.
      StopAction = true;
      SaveThrownCompletion(true);
    }
  }
  // The building and the bricks held are saved in one step: a crash between
  // throws neither gives thrown bricks back nor loses a building's bricks.
  // A building just filled is saved as the next one, still empty.
  if (advanced) brickBasehealth = 0;
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  SaveBuilding();
  if (filled) brickBasehealth = 0;
}

// What the thrown bricks of a filled building will have reached once they
// arrive is saved with the throw, so a kill while they fly loses no base
// level: the level and boost of a building that is followed by another, or,
// after an environment's last building, the level and the next environment
// with empty counters. The arrivals later write the same values again.
void PlayerBase::SaveThrownCompletion(bool lastBuilding) {
  eng::Prefs::SetInt("baseLevelNopref", brickLevelNo);
  if (!lastBuilding) {
    // This advances the thrower's own copy of the boost. CompleteBuilding advances boostNoPref
    // separately, so each copy takes one step per building.
    brickBoostNo = BaseRules::NextBoost(brickBoostNo);
    eng::Prefs::SetInt("boostNoPref", brickBoostNo);
    return;
  }
  const Base* b = base.get();
  // Only the saved value moves on. The member must keep the old environment until
  // EnvironmentChange advances it, or it would step twice.
  eng::Prefs::SetInt("playerBaseNoPref",
                     BaseRules::NextEnvironment(playerBaseNoPref, b ? static_cast<int>(b->BuidingsVar.size()) : 0));
  brickPartNo = 0;
  brickBasehealth = 0;
  if (MetaDataSaver* store = revengeData.get()) store->ResetPartSegment();
}

// Counts one arrived brick on the display side. With a total of 100, health 95 and a brick value
// of 10, the sum 105 is cut to 100 and completes the building.
void PlayerBase::BuildBase() {
  PlayerBaseHealthPref += baseBrickVal;
  if (PlayerBaseHealthPref > totalBaseHealth) PlayerBaseHealthPref = totalBaseHealth;
  if (PlayerBaseHealthPref >= totalBaseHealth) {
    CompleteBuilding();
    if (MetaDataSaver* store = revengeData.get()) store->ResetForceBase();
  }
  // The slider is refreshed after completion, so it already reflects the new building's counters.
  UpdateSlider();
  if (Base* b = base.get()) b->UpgradeBuilding();
  // One light haptic per arriving brick, at most one per 0.05 s.
  if (VibrationManager* haptics = vM.get(); haptics && !canVibrate) {
    haptics->LootVibrate();
    canVibrate = true;
    Invoke("StopVibrate", 0.05f);
  }
}

// Moves the display counters to the next building, or past the last one to the next environment.
// The boost and the upgrade panel belong to the first case only.
void PlayerBase::CompleteBuilding() {
  Base* b = base.get();
  const int parts = b ? b->partLength : 0;
  // With no base the number of parts is 0, so the test fails and the environment branch is taken.
  if (PlayerBasePartNoPref < parts - 1) {
    PlayerBasePartNoPref += 1;
    eng::Debug::Log("Chainging");
    baseLevelNopref += 1;
    // The same calculation as in ThrowTally, made with the display counters; both need the same
    // pattern and order of steps to arrive at the same cost.
    const BaseRules::Cost c = BaseRules::BuildingCost(LevelPattern, baseLevelNopref, saveStartBaseHealth);
    totalBaseHealth = c.cost;
    saveStartBaseHealth = c.stepValue;
    PlayerBaseHealthPref = 0;
    if (b) b->SetCurrentBuilding(PlayerBasePartNoPref, false);
    boostNoPref = BaseRules::NextBoost(boostNoPref);
    eng::Prefs::SetInt("boostNoPref", boostNoPref);
    eng::Prefs::SetInt("baseLevelNopref", baseLevelNopref);
    UpdateNameTexts();
    UpdateBoostTexts();
    if (eng::Animator* anim = boostBarAnim.get()) anim->SetTrigger("go");
    ShowUpgradePanel();
    // Levels are stored from zero and reported from one: a baseLevelNopref of 4 goes out as 5,
    // just as the panel shows it.
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->UpgradePurchased("BaseUpgrade", eng::Prefs::GetInt("levelNoPref", 0), baseLevelNopref + 1, false, true,
                                  "Base");
    return;
  }
  baseLevelNopref += 1;
  eng::Prefs::SetInt("baseLevelNopref", baseLevelNopref);
  const BaseRules::Cost c = BaseRules::BuildingCost(LevelPattern, baseLevelNopref, saveStartBaseHealth);
  totalBaseHealth = c.cost;
  saveStartBaseHealth = c.stepValue;
  brickPartNo = PlayerBasePartNoPref = PlayerBaseHealthPref = 0;
  if (b && b->currentBuilding) Show(b->currentBuilding->brickIndicatorPos, false);
  ChangeEnvironment();
}

void PlayerBase::ShowUpgradePanel() {
  // The plain percentage is written first, because ApplyRemoteUpgradeLines replaces it when the
  // remote boosts are on and does nothing otherwise.
  Write(BaseUpgradeBoostText, std::to_string(boostNoPref) + "%");
  ApplyRemoteUpgradeLines();
  Write(BaseUpgradeLevelText, "LEVEL " + std::to_string(baseLevelNopref + 1));
  // A panel still open from the previous building is switched off and on, so it is enabled afresh.
  Show(baseUpgradePanel, false);
  Show(baseUpgradePanel, true);
  // An item due at the new level holds the throwing until its panel is dealt with.
  if (const ArmoryDataSaver* store = armorySave.get(); store && store->CheckUnlockItem(baseLevelNopref + 1)) {
    Show(eventSystem, false);
    StopAction = true;
    StopShoot(false);
  }
  Invoke("CheckItemUnlock", 2.5f);
}

// Ends the hold after an upgrade or an environment change: input and throwing are released and the
// panel is closed, unless an unlocked item now takes over.
void PlayerBase::CheckItemUnlock() {
  Show(eventSystem, true);
  StopAction = false;
  Show(baseUpgradePanel, false);
  ArmoryDataSaver* store = armorySave.get();
  if (store && store->CheckBaseLevel(baseLevelNopref + 1)) return;  // its panel resumes the throwing
  // A player who kept the button down goes on throwing without pressing again, but not during an
  // environment change.
  if (eng::Input::GetMouseButton(0) && !_changing) {
    StartShoot();
    Shake(mainbrickButtonAnim, true);
    eng::Debug::Log("CallingOnce");
  }
}

void PlayerBase::ChangeEnvironment() {
  // Both the last building and a developer key lead here; the flag lets only one routine run at a
  // time and is cleared at its end.
  if (_changing) return;
  _changing = true;
  StartCoroutine(EnvironmentChange());
}

eng::Routine PlayerBase::EnvironmentChange() {
  // Throwing is stopped before the first wait, so no brick is thrown into counters that are about
  // to be reset.
  StopShoot(false);
  Show(eventSystem, false);
  Shake(mainbrickButtonAnim, false);
  Base* b = base.get();
  if (b) eng::tw::PunchScale(b->transform(), eng::Vec3(0.05f, 0.05f, 0.05f), 0.3f, 10, 1).SetLink(b->gameObject());
  Show(BrickPanel, false);
  Write(BaseNameText, "");
  // The finished base's name is written now, because the base changes its current name once the
  // new environment is set.
  Write(CompletedBaseText, b ? b->currentBaseName : std::string());
  co_await eng::Wait{0.2f};
  Show(baseCompletedPanel, true);
  co_await eng::Wait{1.5f};
  Show(baseCompletedPanel, false);
  Show(completedParticleEffect, true);
  co_await eng::Wait{1};
  // The old index is kept, since both ResetSubBase and SetEnvironment still need it after the
  // member has moved on.
  const int prev = playerBaseNoPref;
  playerBaseNoPref = BaseRules::NextEnvironment(playerBaseNoPref, b ? static_cast<int>(b->BuidingsVar.size()) : 0);
  eng::Prefs::SetInt("playerBaseNoPref", playerBaseNoPref);
  // The throw-side and display-side counters go to zero together and are saved at once, so the new
  // environment starts with the two in step.
  PlayerBasePartNoPref = PlayerBaseHealthPref = brickPartNo = brickBasehealth = 0;
  SaveBuilding();
  if (MetaDataSaver* store = revengeData.get()) store->ResetPartSegment();
  if (b) {
    b->ResetSegments();
    b->ResetSubBase(prev);
  }
  co_await eng::Wait{1};
  if (b) {
    eng::tw::Rotate(b->transform(), eng::Vec3(0, -180, 0), 1).SetLink(b->gameObject());
    eng::tw::Scale(b->transform(), 0.f, 1).SetEase(eng::tw::Ease::OutBack).SetLink(b->gameObject());
  }
  co_await eng::Wait{0.5f};
  if (b) {
    // The environment is swapped half a second into the one-second turn and shrink. It has to come
    // before the two calls below, which pick buildings by index from the new environment.
    b->SetEnvironment(playerBaseNoPref, true, prev);
    currentPart = b->SetBrickCurrentBuilding(brickPartNo, false);
    b->SetCurrentBuilding(PlayerBasePartNoPref, false);
  }
  UpdateNameTexts();
  Write(NextBaseText, b ? b->currentBaseName : std::string());
  Show(baseChangedPanel, true);
  co_await eng::Wait{2};
  UpdateTexts();
  Show(baseChangedPanel, false);
  if (b) {
    b->SetTotalBaseBuildingsProgress(0, true);
    // The tween may finish after the base has gone, so the callback holds a Ref and tests it.
    eng::Ref<Base> owner = b;
    eng::tw::Scale(b->transform(), 1.f, 1)
        .SetEase(eng::tw::Ease::OutBounce)
        .OnComplete([owner] {
          if (Base* live = owner.get()) live->EnableSubBase();
        })
        .SetLink(b->gameObject());
    eng::tw::Rotate(b->transform(), eng::Vec3(0, 0, 0), 1).SetLink(b->gameObject());
  }
  co_await eng::Wait{0.3f};
  if (AudioManager* audio = AudioManager::instance.get()) {
    audio->Play("dailyreward");
    audio->Play("upgrade");
  }
  if (eng::ParticleSystem* restore = restoreParticle.get()) restore->Play();
  Show(BrickPanel, true);
  Show(completedParticleEffect, false);
  StopAction = false;
  // Must be cleared before CheckItemUnlock runs 1.5 s later, or a held button would not resume
  // throwing.
  _changing = false;
  Invoke("CheckItemUnlock", 1.5f);
}
