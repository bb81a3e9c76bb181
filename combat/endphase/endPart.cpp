// The end zone's driver: its lifecycle, the start of the end phase, the
// choice of the target under fire, the camera and speed stages as targets
// fall, the fail sequence and the zone's effects. The firing stands in
// endPartFiring.cpp, what survives between runs in endPartProgress.cpp.
#include "combat/endphase/endPart.h"

#include <algorithm>

#include "combat/endphase/config/DestructionPhaseSwitch.h"
#include "combat/endphase/config/EndPhaseSettings.h"
#include "combat/endphase/config/EndPhaseShooterConfig.h"
#include "combat/endphase/RocketAbs.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "combat/endphase/partrocket.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

// Runs the end zone from the player's arrival to the boss camera or the fail screen. Entering the
// trigger starts the phase once: the saved row is resumed, the front of endBuildings becomes
// currentBuilding, and the targets rise one after another. Each fallen target reports through
// ChangeEndCam, whose count, kept in the stack's partDestroyed, selects the camera, missile size
// and speed stage. Start must have run first, since the stages use the speeds and variant it
// copies from the chosen rocket data.
ENG_COMPONENT(endPart, eng::Behaviour)
ENG_FIELDS(endPart, rC, cB, eM, gM, exP, points, trajectoryHeight, trajectoryWidth, pRocket, storedpRocket,
           pRocketPrefab, RocketTrails, endBuildings, endBigCam, bossCam, PartsParent, smokeParticle,
           buildingFinishParticle, endCamWindEffect, bossNames, landObj, buildingIntervalList, highScoreObj,
           _shooterConfig, rocketData)
ENG_METHODS(endPart, EnterEndZone, StartShoot, ChangeCam, FailDestroyRocket, RemoveExplodeEffect, SetGameWin, SaveBoss)

// ---- lifecycle -------------------------------------------------------------

void endPart::Start() {
  if (!gM) gM = gamemanager::Instance;
  // The switch may replace the configured asset; when it returns null, the one already assigned
  // stays.
  if (EndPhaseShooterConfig* chosen = DestructionPhaseSwitch::GetShooterConfig(_shooterConfig.get()))
    _shooterConfig = chosen;
  if (RocketAbs* chosen = DestructionPhaseSwitch::GetRocketAbs(rocketData.get())) rocketData = chosen;
  // Read after the choice above, so the copied speeds, camera flag and variant belong to the
  // rocket data in use.
  if (const RocketAbs* data = rocketData.get()) {
    startRocketSpeed = data->InitialProjectileSpeed;
    rocketSpeeds = data->ProjectilePhaseSpeeds;
    startBigCam = data->StartWithBigCamera;
    rocketVarno = data->VariantIndex;
  }
  if (const EndPhaseShooterConfig* config = _shooterConfig.get())
    for (const auto& target : endBuildings)
      if (target) target->ApplyColliderZOffset(config->ColliderZOffset);
}

void endPart::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) EnterEndZone();
}

void endPart::EnterEndZone() {
  // A second entry, by trigger or by direct call, must not restart the phase or raise the targets
  // again.
  if (reachedEnd) return;
  reachedEnd = true;
  EndPhaseStart();
  StartCoroutine(RiseTargets());
  if (newrocketContrlr* stack = rC.get()) stack->CallEndMiniEvent();
}

// The first target rises after 0.5 s and the others follow 0.1 s apart, so the fifth in a row
// without gaps starts at 0.9 s.
eng::Routine endPart::RiseTargets() {
  co_await eng::Wait{0.5f};
  // Iterates over a copy, because SetBuildings can erase from endBuildings while this routine is
  // suspended, which would invalidate the loop's iterators.
  const std::vector<eng::Ref<partsDestroyer>> row = endBuildings;
  for (const auto& target : row) {
    if (!target) continue;
    target->gameObject()->SetActive(true);
    target->MoveUp();
    co_await eng::Wait{0.1f};
  }
}

// ---- end-phase start -------------------------------------------------------

void endPart::EndPhaseStart() {
  // The row is resumed before SetBuildings picks its front target further down.
  ResumeRow();
  newrocketContrlr* stack = rC.get();
  IngameUI* ui = gM && gM->UI ? gM->UI.get() : IngameUI::Instance.get();
  if (stack) {
    // Damage is applied first because the slider and the reward below are set from the stack
    // afterwards, the reward from currentPowerNo.
    stack->ApplyDamageStat();
    if (ui) ui->SetSliderValue();
    if (EconomyManager* economy = eM.get()) economy->SetReward(static_cast<float>(stack->currentPowerNo), false);
  }
  SetBuildings(true);
  // Starting with the big camera also enlarges the missiles and the stack's rocket, and widens the
  // swipe range to -9..9.
  if (startBigCam) {
    for (const auto& missile : storedpRocket)
      if (missile) missile->transform()->set_localScale(eng::Vec3(1.5f, 1.5f, 1.5f));
    if (stack) {
      stack->swipeSpeed = 40;
      stack->xMin = -9;
      stack->xMax = 9;
    }
    if (gM) gM->ChangeCam(false);
    if (stack && stack->rocketObj) eng::tw::Scale(stack->rocketObj.get(), 2.5f, 1).SetLink(stack->gameObject());
  } else if (gM) {
    gM->ChangeCam(false);
  }
  if (stack) stack->OnBombDropToDestroyCameraTransition();
  if (cB) cB->defaultBlend.time = 1.5f;
  if (stack) stack->RotateBombEnd();
  RecomputeRocketPower();
  // The gameplay panel stays up in fire mode.
  if (!EndPhaseSettings::FireModeOn() && ui) ui->HideGameplayPanelForEndPhase(0.25f);
  if (stack) {
    stack->isEndPart = true;
    stack->SetLevelSlider();
  }
  if (gM) gM->SetEndSky();
  PlaceHighScoreMarker();
  if (endCamWindEffect) {
    if (EnhancedFeedbacks::IsEnabled())
      endCamWindEffect->Play();
    else
      endCamWindEffect->gameObject()->SetActive(false);
  }
  if (stack) stack->PlayEndPhaseRocketVfx();
}

// Makes the front of the row the current target. With isStart false, the present target is removed
// first so that the next one moves up; it is searched for by identity, so nothing is erased if it
// has already left the row.
void endPart::SetBuildings(bool isStart) {
  if (!isStart && currentBuilding) {
    auto at = std::find(endBuildings.begin(), endBuildings.end(), currentBuilding);
    if (at != endBuildings.end()) endBuildings.erase(at);
  }
  if (!endBuildings.empty()) {
    currentBuilding = endBuildings.front();
    if (partsDestroyer* target = currentBuilding.get(); target && target->healthBarUI)
      target->healthBarUI->gameObject()->SetActive(true);
    // Only the first target of a resumed phase takes over saved health. Both counters get the same
    // value, so booked and shown damage start level, and SetLevelHealthBar may then cap or reset
    // it.
    if (isStart && LastBuildingHealth > 0 && currentBuilding) {
      partsDestroyer* front = currentBuilding.get();
      LastBuildingHealth = EndPhaseProgress::ResumeHealth(LastBuildingHealth, front->startHealth, LastLevelIndex,
                                                          EndPhaseSettings::PersistentBossHp());
      front->UIHealth = static_cast<float>(LastBuildingHealth);
      front->totalHealth = LastBuildingHealth;
      front->SetLevelHealthBar();
    }
  } else {
    StopAtEndOfRow();
  }
  // A change of target stops the firing and forgets the previous probe position, so nothing
  // measured against the old target carries over.
  canShoot = false;
  _hasPreviousShootProbePos = false;
  _awaitingShootFallback = static_cast<bool>(currentBuilding);
}

// The row or the bombs are used up: the stack's level display runs down once.
void endPart::StopAtEndOfRow() {
  canShoot = false;
  // Firing is stopped on each call, but the display runs down only on the first.
  if (gameOver) return;
  gameOver = true;
  if (newrocketContrlr* stack = rC.get()) {
    stack->currentLevel = 0;
    stack->DisplayLevelText(1);
  }
}

// ---- camera and speed stages ---------------------------------------------------

void endPart::ChangeEndCam(bool isStart) {
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  // On a resume the count comes from LastLevelIndex; otherwise it grows by one for the target that
  // just fell. With partDestroyed at 8, the next kill makes it 9 and brings in the big camera.
  const int n = isStart ? LastLevelIndex : stack->partDestroyed + 1;
  stack->partDestroyed = n;
  if (n >= kBossStage) {
    if (exP) exP->transform()->set_localScale(eng::Vec3(3, 3, 3));
    // With fewer than two speeds configured the pointer stays null, and the missiles are enlarged
    // but keep their present speed.
    const float* speed = rocketSpeeds.size() > 1 ? &rocketSpeeds[1] : nullptr;
    if (!speed) CheckedIndex::At(rocketSpeeds, 1, "endPart.rocketSpeeds", this);
    for (const auto& missile : storedpRocket) {
      if (!missile) continue;
      if (speed) missile->moveSpeed = *speed;
      missile->transform()->set_localScale(eng::Vec3(4, 4, 4));
    }
    // ChangeCam is started by its name, so renaming the method means changing this string too.
    Invoke("ChangeCam", 0.5f);
    if (!isStart)
      if (const float* move = CheckedIndex::At(stack->moveSpeeds, 1, "newrocketContrlr.moveSpeeds", this))
        stack->moveSpeed = *move;
    return;
  }
  if (n == 11 || n == 12) {
    if (exP) exP->transform()->set_localScale(eng::Vec3(1.3f, 1.3f, 1.3f));
    // In a run played through, the big camera was set up at 9 and 10. A resume straight into 11 or
    // 12 has skipped those stages and needs the set-up here.
    if (isStart) BigCamSetUp();
    return;
  }
  if (n == 9 || n == 10) BigCamSetUp();
}

// Uses entry 0 of both speed lists; entry 1 belongs to the boss stage. Stages 9 and 10 both call
// it, which is harmless to repeat since it sets fixed values rather than adding to them.
void endPart::BigCamSetUp() {
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  if (const float* move = CheckedIndex::At(stack->moveSpeeds, 0, "newrocketContrlr.moveSpeeds", this))
    stack->moveSpeed = *move;
  if (endBigCam) endBigCam->SetActive(true);
  const float* speed = CheckedIndex::At(rocketSpeeds, 0, "endPart.rocketSpeeds", this);
  for (const auto& missile : storedpRocket) {
    if (!missile) continue;
    if (speed) missile->moveSpeed = *speed;
    missile->transform()->set_localScale(eng::Vec3(2, 2, 2));
  }
  if (stack->rocketObj) eng::tw::Scale(stack->rocketObj.get(), 3.f, 1).SetLink(stack->gameObject());
  stack->SetBigCamDisplay();
}

void endPart::ChangeCam() {
  if (endBigCam) endBigCam->SetActive(false);
  if (bossCam) bossCam->SetActive(true);
  if (cB) {
    // Variants 1 and 2 get their own blend time; others keep the 1.5 set in EndPhaseStart.
    if (rocketVarno == 2) cB->defaultBlend.time = 1;
    if (rocketVarno == 1) cB->defaultBlend.time = 1.3f;
  }
  stopRockets = true;
  // The canShoot test avoids a second start when firing at the boss is already on.
  if (currentBuilding && currentBuilding->isBoss && !canShoot) StartShoot();
}

void endPart::StopWind() {
  if (endCamWindEffect) endCamWindEffect->Stop();
}

// ---- fail sequence and effects -------------------------------------------------

void endPart::FailDestroyRocket() { StartCoroutine(FailSequence()); }

// Blows up the remaining bombs one by one before the fail screen: with five bombs, Fail is called
// after about 0.3 + 5 * 0.1 = 0.8 s.
eng::Routine endPart::FailSequence() {
  if (rC && rC->upgradeUIAnim) rC->upgradeUIAnim->gameObject()->SetActive(false);
  if (endBigCam) endBigCam->SetActive(true);
  co_await eng::Wait{0.3f};
  // Copied because the stack's list can change during the waits; a bomb destroyed meanwhile is
  // skipped by the null test. rC is tested again for the same reason.
  const std::vector<eng::Ref<meshRocket>> bombs = rC ? rC->activeRocketList : std::vector<eng::Ref<meshRocket>>{};
  for (const auto& bomb : bombs) {
    if (!bomb) continue;
    if (exP) exP->PlayEndPhaseFx(bomb->transform()->position(), rC ? rC->selectedRocketNo : 0, true);
    bomb->gameObject()->SetActive(false);
    co_await eng::Wait{0.1f};
  }
  StopWind();
  IngameUI* ui = gM && gM->UI ? gM->UI.get() : IngameUI::Instance.get();
  if (ui) ui->Fail(1, false);
}

// Plays the explosion at the bomb with this index but leaves the bomb active and in the list.
// CheckedIndex handles an index outside the list.
void endPart::RemoveExplodeEffect(int no) {
  newrocketContrlr* stack = rC.get();
  if (!stack || !exP) return;
  if (meshRocket* bomb = CheckedIndex::Get(stack->activeRocketList, no, "newrocketContrlr.activeRocketList", this))
    exP->PlayEndPhaseFx(bomb->transform()->position(), stack->selectedRocketNo, true);
}

void endPart::PlaySmokePart(eng::Vec3 position) {
  if (!smokeParticle) return;
  smokeParticle->transform()->set_position(position);
  smokeParticle->Play();
}

// The one finish effect is moved from target to target, so position and scale are reset under each
// new parent to shed what the last one left.
void endPart::PlayBuildingParticle(eng::Transform* parent) {
  if (!buildingFinishParticle || !parent) return;
  eng::Transform* t = buildingFinishParticle->transform();
  t->SetParent(parent, false);
  t->set_localPosition(eng::Vec3::zero);
  t->set_localScale(eng::Vec3(1, 1, 1));
  buildingFinishParticle->Play();
}

void endPart::PlayBrickParticle(eng::Vec3 position) {
  if (EconomyManager* economy = eM.get()) economy->PlayBrickParticle(position);
}

void endPart::SpawnRocektTrails(eng::Transform* parent) {
  newrocketContrlr* stack = rC.get();
  if (RocketTrails.empty() || !stack || !parent) return;
  int index = stack->selectedRocketNo;
  bool greenFirst = false;
  // The index is remapped only when the feature yields a value; otherwise the selected rocket
  // number is used as it is.
  if (GreenBombFeature::TryGetEnabled(greenFirst))
    index = GreenBombFeature::ResolveFirstTwoIndexForGreenFirstDefault(index, greenFirst);
  // Clamped after the remap, so a rocket without its own trail takes the nearest one: with three
  // trails, index 5 becomes 2. The empty check above is needed here, as std::clamp must not get an
  // upper bound of -1 below its lower bound of 0.
  index = std::clamp(index, 0, static_cast<int>(RocketTrails.size()) - 1);
  eng::GameObject* trail = RocketTrails[static_cast<std::size_t>(index)].get();
  if (!trail) return;
  if (eng::GameObject* copy = eng::Object::Instantiate(trail, parent, false)) {
    copy->transform()->set_localPosition(eng::Vec3::zero);
    copy->SetActive(true);
  }
}
