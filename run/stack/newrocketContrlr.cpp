#include "run/stack/newrocketContrlr.h"

#include <algorithm>
#include <cmath>

#include "base/AttackEndPart.h"
#include "base/metamanager.h"
#include "combat/endphase/DestructionPhaseSwitch.h"
#include "combat/endphase/RocketAbs.h"
#include "combat/endphase/endPart.h"
#include "combat/gun/planegunmanager.h"
#include "combat/skill/ObstacleKind.h"
#include "combat/skill/ObstacleOutcome.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/text/Text.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/economy/EconomyManager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/hud/MidFlightDistanceUI.h"
#include "run/hud/MidFlightProgressTracker.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/level/GateArithmetic.h"
#include "run/level/ringmanager.h"
#include "run/obstacles/Drones.h"
#include "run/obstacles/ObsBullet.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/obstacles/rocketObs.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/BombDropObstacleClearer.h"
#include "run/stack/CollisionShakeController.h"
#include "run/stack/FunControlEndPhaseConfig.h"
#include "run/stack/ReviveRefill.h"
#include "run/stack/meshRocket.h"
#include "run/stack/rocketmanager.h"

ENG_COMPONENT(newrocketContrlr, eng::Behaviour)
ENG_FIELDS(newrocketContrlr, moveParent, rocketObj, rotObj, planeAnim, LevelDisplayObj, midDisplayPos, pC, planeGunM,
           gM, UI, rM, rocketM, planeFuelM, playerEndCollider, _playerEndColliderDelay, rocketData, _skillTracker,
           _collisionShake, _obstacleClearer, swipeSpeed, xMin, xMax, moveSpeed, isForward, planeRotSpeed,
           rotationClamp, rotLerpValue, StopPlaneRot, rocketPrefab, activeRocketList, selectedRocketNo,
           MultiplyBombCount, radiusClamp, rightRocketPos, leftRocketPos, rightRocketPosList, leftRocketPosList,
           RocketMaxZ, rocketDownDecrease, maxCapacityObj, fuelBarUI, PowerDisplayPos, BigCamDisplayPos,
           RocketUpgradedText, LevelNoText, powerNoText, RocketNoText, levelIndiSlider, RocketIndiSlider, textColors,
           upgradeUIAnim, nextRocketText, reduceLevelAnim, reduceLevelText, collectParticles, smokePart, obsHitParticle,
           obsBreakParticle, _tierUpgradeHapticInterval, _tierUpgradePunchScale, _tierUpgradePunchDuration,
           _tierUpgradePunchVibrato, _tierUpgradePunchElasticity, _midFlightFallbackDistance, _midFlightUI,
           _funControlConfig, eM, aEndParts, rocketPower, rocketRadius)
ENG_METHODS(newrocketContrlr, StartRocket, DropBomb, MidPlaneUp, MovePlaneUp, EnablePlayerEndCollider, Dead, Revive,
            UpdateRocketCount, CalculateValues, SetROcketVariants, RotateBombEnd, BumbObs, SetLevelSlider,
            SetPowerDisplay, SetBigCamDisplay, BlastEffect, ChangeCollectParticleUp, SetAttackEnd)

namespace {
bool FireModeOn() { return FireModeBarUI::IsFeatureEnabled(); }
constexpr float kFireModeBarResolveInterval = 0.5f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// ---- lifecycle -------------------------------------------------------------

newrocketContrlr::newrocketContrlr() = default;
newrocketContrlr::~newrocketContrlr() = default;

void newrocketContrlr::Awake() {
  stopMovement = true;
  isMobile = true;
  if (RocketAbs* chosen = DestructionPhaseSwitch::GetRocketAbs(rocketData.get())) rocketData = chosen;
  InitializeMidFlightTracker();
  if (_funControlConfig) _funControlConfig->OnValidate();
  if (fuelBarUI) fuelBarUI->Init();
}

void newrocketContrlr::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady.Add(eng::Bind(this, &newrocketContrlr::RefreshGreenBombPresentation));
}

void newrocketContrlr::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady.Remove(eng::Bind(this, &newrocketContrlr::RefreshGreenBombPresentation));
  if (FireModeBarUI* bar = _fireModeBarUI.get())
    bar->OnFireStateChanged.Remove(eng::Bind(this, &newrocketContrlr::OnFireModeUiStateChanged));
  _fireModeBarUI = nullptr;
  _fireModeUiOnFire = false;
  _bombOnFireTrailApplied = false;
  _bombDropPhaseCompleted = false;
  _bombDropEndFlameTransitionPlayed = false;
  ApplyBombOnFireTrailToAllKnownRockets(false);
  DeactivateFunControl(true);
}

void newrocketContrlr::Start() {
  if (rM) isAttackLevel = rM->isAttackLevel;
  CalculateValues();
  ShowNumber(currentLevel);
  SetRocketSpeeds();
  if (rM) rM->SetPowers();
  SetROcketVariants();
  _bombDropPhaseCompleted = false;
  _bombDropEndFlameTransitionPlayed = false;
  TryBindFireModeBar(true);
  UpdateBombOnFireTrailState(true);
  PlaneFuelManager* fuel = planeFuelM.get();
  if (PlaneFuelBarUI* bar = fuelBarUI.get(); bar && fuel && UpgradeStatsManager::IsFeatureEnabled()) {
    fuel->Init();
    bar->Init();
    bar->UpdateFill(1, fuel->CurrentFuel(), fuel->MaxFuel());
    bar->ShowOnMenu();
  }
}

void newrocketContrlr::SetRocketSpeeds() {
  if (!rocketData) return;
  StartCurveSpeed = rocketData->InitialForwardSpeed;
  SlowRocketSpeed = rocketData->ForwardCatchupRate;
  moveSpeeds = rocketData->EndPhaseForwardSpeeds;
}

int newrocketContrlr::levelNo() const { return rM ? rM->levelNo : 0; }

// ---- per frame -------------------------------------------------------------

void newrocketContrlr::Update() {
  const float dt = eng::Time::deltaTime();
  TryBindFireModeBar(false);
  UpdateBombOnFireTrailState(false);
  // The number counts along with the level slider.
  if (startDisplay && levelIndiSlider) ShowNumber(eng::RtMath::SaturatingToInt(levelIndiSlider->value()));
  if (!stopMovement) {
    Movement();
    if (slowRocket) {
      if (moveSpeed <= StartCurveSpeed) {
        moveSpeed = StartCurveSpeed;
        slowRocket = false;
      } else {
        // Above the target the stack eases down to it at the catch-up rate.
        moveSpeed = std::max(StartCurveSpeed, moveSpeed - SlowRocketSpeed * dt);
      }
    }
    if (PlaneFuelManager* fuel = planeFuelM.get()) fuel->Tick();
    UpdateFuelBar();
  }
  UpdateMidFlightProgressUI();
  if (dropDownRocket) {
    if (moveSpeed < 27) {
      moveSpeed += 22 * dt;
    } else {
      moveSpeed = 27;
      dropDownRocket = false;
    }
  }
  if (bumbObs) {
    if (moveSpeed < 27) {
      moveSpeed += 50 * dt;
    } else {
      moveSpeed = 27;
      bumbObs = false;
    }
  }
}

void newrocketContrlr::Movement() {
  const float dt = eng::Time::deltaTime();
  const bool held = eng::Input::GetMouseButton(0);
  if (_isFunControlActive) {
    if (!stopCircleMovement) UpdateFunControlMovement();
  } else if (moveParent && !stopCircleMovement && held) {
    float step = 0;
    if (isMobile) {
      if (eng::Input::touchCount() > 0) {
        const eng::Touch touch = eng::Input::GetTouch(0);
        if (touch.phase == eng::TouchPhase::Moved) step = touch.deltaPosition.x * swipeSpeed / 18 * (kPi / 180);
      }
    } else {
      step = eng::Input::GetAxis("Mouse X") * swipeSpeed * dt;
    }
    MouseX = step;
    moveParent->Translate(eng::Vec3(step, 0, 0), eng::Space::Self);
    const float x = eng::Mathf::Clamp(moveParent->position().x, xMin, xMax);
    // The world x, clamped, becomes the local offset.
    moveParent->set_localPosition(eng::Vec3(x, 0, 0));
    if (isAttackLevel) {
      InverseValue();
      AdjustBombPos(false, false);
    }
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    MouseX = 0;
    xRotValue = 0;
  }
  if (!isAttackLevel) StiffRotation(held);
  const eng::Vec3 dir = isForward ? transform()->forward() : transform()->up() * -1.f;
  transform()->Translate(dir * (moveSpeed * dt), eng::Space::World);
}

float newrocketContrlr::BankAngle(float sidewaysX, float degreesPerUnit, float lo, float hi) {
  const float angle = sidewaysX * degreesPerUnit;
  if (angle < lo) return lo;
  if (angle > hi) return hi;
  return angle;
}

void newrocketContrlr::StiffRotation(bool held) {
  if (StopPlaneRot || !rotObj || !moveParent) return;
  const float lo = rotationClamp.size() > 0 ? rotationClamp[0] : -30;
  const float hi = rotationClamp.size() > 1 ? rotationClamp[1] : 30;
  const float steer = BankAngle(moveParent->position().x, planeRotSpeed, lo, hi);
  // The gun's line of fire follows the stack's sideways place at the bank's
  // pace whether or not the finger is down: the levels' gates are tuned on it.
  if (!_aimBankSet) {
    _aimBank = rotObj->localRotation();
    _aimBankSet = true;
  }
  _aimBank = eng::Quat::Lerp(_aimBank, eng::Quat::AngleAxis(-steer, eng::Vec3::forward), rotLerpValue);
  // The finger's steering banks the plane by its sideways place; once the
  // finger lifts the bank target stays at the level set on release, so the
  // plane rolls back level while it flies on straight.
  if (held) xRotValue = steer;
  // The bank is a roll about the plane's forward axis, right wing down when the
  // stack is right of the course centre; a roll leaves the forward axis as it is.
  const eng::Quat target = eng::Quat::AngleAxis(-xRotValue, eng::Vec3::forward);
  rotObj->set_localRotation(eng::Quat::Lerp(rotObj->localRotation(), target, rotLerpValue));
}

eng::Quat newrocketContrlr::AimTurn() const {
  eng::Transform* bank = rotObj.get();
  if (!bank) return eng::Quat::identity;
  const eng::Quat frame = bank->parent() ? bank->parent()->rotation() : eng::Quat::identity;
  // A quarter turn about up carries the forward axis onto the sideways one:
  // the steering roll, seen in that frame, is the tilt of the aim; the pose
  // first sheds the roll the plane shows.
  const eng::Quat quarter = eng::Quat::AngleAxis(-90, eng::Vec3::up);
  const eng::Quat shown = bank->localRotation();
  const eng::Quat steering = _aimBankSet ? _aimBank : shown;
  const eng::Quat aim = quarter * steering * eng::Quat::Inverse(quarter);
  return frame * aim * eng::Quat::Inverse(shown) * eng::Quat::Inverse(frame);
}

eng::Vec3 newrocketContrlr::AimPoint(eng::Vec3 world) const {
  eng::Transform* bank = rotObj.get();
  if (!bank) return world;
  return bank->position() + AimTurn() * (world - bank->position());
}

float newrocketContrlr::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float newrocketContrlr::ClampAngle(float angle, float min, float max) {
  auto inside = [&](float a) { return a >= min && a <= max; };
  if (!inside(angle)) {
    if (min < 0 && max > 0 && inside(angle - 360)) return angle - 360;
    if (min > 0 && inside(angle + 360)) return angle + 360;
    const float dMin = std::fabs(eng::Mathf::DeltaAngle(angle, min));
    const float dMax = std::fabs(eng::Mathf::DeltaAngle(angle, max));
    return dMin <= dMax ? min : max;
  }
  return angle;
}

// ---- run start, contacts, death ---------------------------------------------

void newrocketContrlr::StartRocket() {
  DeactivateFunControl(true);
  stopMovement = false;
  if (LevelDisplayObj) LevelDisplayObj->SetActive(true);
  if (moveParent) {
    moveParent->SetParent(transform(), false);
    moveParent->set_localPosition(eng::Vec3::zero);
  }
  if (!isAttackLevel) AssignZpos();
  if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr) bar->UpdateEvolution(currentLevel);
  InitFuel();
  SetupMidFlightProgress();
}

void newrocketContrlr::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  const eng::Vec3 at = moveParent ? moveParent->position() : transform()->position();
  auto planeHit = [&] {
    if (!isAttackLevel && pC) pC->ReduceHealth();
  };
  const eng::Vec3 otherAt = go->transform()->position();
  // What the obstacle did, for the skill score: the obstacle's own record
  // says on which row it stood.
  auto report = [&](ObstacleOutcome outcome, ObstacleKind kind) {
    SkillLayerRuntimeTracker* tracker = SkillTracker();
    if (!tracker) return;
    if (outcome == ObstacleOutcome::Shot)
      tracker->MarkObstacleShot(go, GetCurrentSkillPhase(), -1, kind);
    else
      tracker->MarkObstacleCollision(go, GetCurrentSkillPhase(), -1, kind);
  };
  if (go->CompareTag("Rocket")) {
    report(ObstacleOutcome::Collision, ObstacleKind::Rocket);
    RemoveRocket(1, at);
    if (IngameUI* ui = UI.get()) ui->Rocket(false);
    PlayObsHitEffect(at, 1);
    BlastEffect();
    ShakeCollision(otherAt, false);
    planeHit();
    if (rocketObs* rocket = go->GetComponent<rocketObs>())
      rocket->DestroyRocket();
    else
      go->SetActive(false);
    ShowReduceRocket(1);
  }
  if (go->CompareTag("obs")) {
    report(ObstacleOutcome::Collision, ObstacleKind::Obs);
    RemoveRocket(1, at);
    PlayObsHitEffect(otherAt, 1);
    planeHit();
    BlastEffect();
    ShakeCollision(otherAt, false);
    go->SetActive(false);
    ShowReduceRocket(1);
  }
  if (go->CompareTag("enemybullet")) {
    report(ObstacleOutcome::Shot, ObstacleKind::EnemyBullet);
    RemoveRocket(1, at);
    if (planeGunM) planeGunM->PlayBulletHit(otherAt);
    ObsBullet* shot = go->GetComponent<ObsBullet>();
    if (shot)
      shot->HurtPlane();
    else
      go->SetActive(false);
    if (!isAttackLevel) {
      planeHit();
      // The drone whose shot takes the last bomb or destroys the plane goes
      // with it, so a revive does not start in the line of its fire.
      if ((ActiveCount() <= 0 || isDead) && shot && shot->DroneObj) shot->DroneObj->gameObject()->SetActive(false);
    }
    ShakeCollision(otherAt, true);
    BlastEffect();
    ShowReduceRocket(1);
  }
  if (go->CompareTag("Drones")) {
    report(ObstacleOutcome::Collision, ObstacleKind::Drone);
    RemoveRocket(1, at);
    PlayObsHitEffect(otherAt, 1);
    BlastEffect();
    ShakeCollision(otherAt, false);
    go->SetActive(false);
    if (!isAttackLevel) {
      if (planeGunM && planeGunM->pHshow) planeGunM->pHshow->DisableObj();
      planeHit();
    }
    ShowReduceRocket(1);
  }
  if (go->CompareTag("bigobs")) {
    report(ObstacleOutcome::Collision, ObstacleKind::BigObs);
    eng::Debug::Log("Reduce_BigObs");
    go->set_tag("Untagged");
    for (int k = 0; k < 3; ++k) PlayObsHitEffect(otherAt, 0);
    RemoveRocket(3, at);
    go->SetActive(false);
    BlastEffect();
    ShakeCollision(otherAt, false);
    ShowReduceRocket(3);
  }
  if (go->CompareTag("Ground")) {
    go->set_tag("Untagged");
    gameObject()->set_tag("Untagged");
    if (AttackEndPart* target = aEndParts.get()) target->BlastAllRocket(moveSpeed, true);
  }
}

void newrocketContrlr::ShakeCollision(eng::Vec3 position, bool useBulletImpulse) {
  if (CollisionShakeController* shake = _collisionShake.get()) shake->Shake(position, useBulletImpulse);
  if (IngameUI* ui = UI.get()) ui->PlayDamageEffect();
}

eng::Routine newrocketContrlr::BumbObs() {
  moveSpeed = -moveSpeed;
  RemoveRocket(1, transform()->position());
  co_await eng::Wait{0.4f};
  bumbObs = true;
  ShowReduceRocket(1);
}

void newrocketContrlr::Dead() {
  DeactivateFunControl(true);
  isDead = true;
  stopMovement = true;
  if (IngameUI* ui = UI.get()) ui->Fail(1, true);
  gameObject()->SetActive(false);
}

void newrocketContrlr::NoRocketDead(bool isRocketSegment) {
  DeactivateFunControl(true);
  if (!isDead) {
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->miniLevelFailed(levelNo(), isRocketSegment ? 2 : 1);
  }
  isDead = true;
  if (planeGunM) planeGunM->canShoot = false;
  stopMovement = true;
  if (IngameUI* ui = UI.get()) ui->NoRocketsFail(1);
  if (pC) pC->hasImmunity = true;
}

void newrocketContrlr::Revive() {
  isDead = false;
  if (!StartDropRocket && pC) {
    pC->gameObject()->SetActive(true);
    pC->ResetHealth();
  }
  const float target = ReviveRefill::TargetPower(gM ? gM->WinPowerNo : 0);
  if (target > static_cast<float>(currentPowerNo)) {
    int n = spawnCount;
    if (n < ReviveRefill::kMinBombs) {
      AddRocket(static_cast<float>(ReviveRefill::BombsAdded(n)), transform()->position(), false, false);
      n = ReviveRefill::kMinBombs;
    }
    AddInGameLevel(ReviveRefill::LevelsAdded(target, n, currentLevel),
                   planeAnim ? planeAnim->transform()->position() : transform()->position());
  }
  SetPower();
  ChangeRocket(selectedRocketNo);
  if (UI) UI->starVal = 2;
  gameObject()->SetActive(true);
}

SkillLayerRuntimeTracker* newrocketContrlr::SkillTracker() {
  if (!_skillTracker && rM) _skillTracker = rM->SkillTracker();
  if (!_skillTracker) _skillTracker = eng::Object::FindObjectOfType<SkillLayerRuntimeTracker>(true);
  return _skillTracker.get();
}

// ---- count ----------------------------------------------------------------

void newrocketContrlr::AddRocket(float Count, eng::Vec3 Pos, bool isMenu, bool isStart) {
  const int capacity = pC ? pC->maxCapacity : 0;
  const int units = eng::RtMath::SaturatingToInt(Count);
  for (int k = 0; k < units; ++k) {
    if (!(StartDropRocket || ActiveCount() < capacity || isAttackLevel)) continue;
    meshRocket* bomb = nullptr;
    while (!totalRockets.empty() && !bomb) {
      bomb = totalRockets.front().get();
      totalRockets.erase(totalRockets.begin());
    }
    if (!bomb && rocketPrefab && rocketObj) bomb = eng::Object::Instantiate(rocketPrefab.get(), rocketObj.get());
    if (!bomb) break;
    activeRocketList.emplace_back(bomb);
    bomb->SetBombOnFireTrail(_bombOnFireTrailApplied);
    if (rocketM) bomb->SetRocketMesh(rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex()));
    eng::Transform* t = bomb->transform();
    t->set_localScale(eng::Vec3::zero);
    eng::tw::Scale(t, eng::Vec3::one, 0.5f).SetEase(eng::tw::Ease::OutBack).SetLink(bomb->gameObject());
    bomb->gameObject()->SetActive(true);
    if (StartDropRocket && bomb->rocketAnim) bomb->rocketAnim->set_enabled(true);
    ++spawnCount;
    if (!isMenu && !isStart) ++currentRocketCountNo;
  }
  AdjustBombPos(isMenu, isStart);
  if (!isStart) PlayCollectParticle(3, Pos, nullptr);
  SetPower();
  SetSizeRocket();
  if (isStart) {
    if (RocketNoText) RocketNoText->text = eng::text::Int(spawnCount);
  } else {
    DisplayRocketCountText(spawnCount, 0);
  }
}

void newrocketContrlr::RemoveRocket(float Count, eng::Vec3 Pos) {
  const int floor = rM && rM->isAttackLevel ? 1 : 0;
  const int units = eng::RtMath::SaturatingToInt(Count);
  for (int k = 0; k < units; ++k) {
    if (ActiveCount() != floor && !activeRocketList.empty()) {
      eng::Ref<meshRocket> last = activeRocketList.back();
      activeRocketList.pop_back();
      if (meshRocket* bomb = last.get()) {
        bomb->SetBombOnFireTrail(false);
        if (rocketObj) bomb->transform()->SetParent(rocketObj.get(), true);
        totalRockets.push_back(last);
        bomb->gameObject()->SetActive(false);
      }
      --spawnCount;
      --currentRocketCountNo;
    }
    if (ActiveCount() == 0) NoRocketDead(StartDropRocket);
  }
  AdjustBombPos(false, false);
  PlayCollectParticle(1, Pos, nullptr);
  SetPower();
  SetSizeRocket();
  DisplayRocketCountText(spawnCount, 1);
}

void newrocketContrlr::UpdateRocketCount() {
  AddRocket(1, rocketObj ? rocketObj->position() : transform()->position(), true, false);
}

void newrocketContrlr::MaxCapacity(eng::Vec3 Pos) { (void)Pos; }

void newrocketContrlr::SetMaxCapacity(bool Istrue) {
  reachedMaxCapacity = Istrue;
  if (maxCapacityObj) maxCapacityObj->SetActive(Istrue);
}

// ---- level and power -------------------------------------------------------

void newrocketContrlr::SetPower() {
  ABmanager* ab = ABmanager::Instance.get();
  const int power = GateArithmetic::StackPower(currentLevel, spawnCount, rocketStartPower, ab && ab->ProgSet());
  powerLevel = currentPowerNo = power;
  currentLevelNo = currentLevel;
  currentRocketCountNo = spawnCount;
  if (IngameUI* ui = UI.get()) ui->SetSliderValue();
}

namespace {
// The damage stat while the global upgrade stats are on.
UpgradeStatsManager* DamageStats() {
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  return stats && UpgradeStatsManager::IsFeatureEnabled() ? stats : nullptr;
}
bool AdditiveDamage(const UpgradeStatsManager* stats) {
  const UpgradeStatsConfig* config = stats->Config();
  return config && config->damageFormula == UpgradeStatsConfig::DamageFormulaMode::V2_Additive;
}
}  // namespace

int newrocketContrlr::GetDisplayPower(int basePower) const {
  UpgradeStatsManager* stats = DamageStats();
  if (!stats) return basePower;
  const float v = stats->GetDamageValue();
  if (AdditiveDamage(stats)) return GateArithmetic::SaturatingAdd(basePower, eng::RtMath::SaturatingToInt(v));
  return eng::RtMath::SaturatingToInt(v * static_cast<float>(basePower));
}

void newrocketContrlr::ApplyDamageStat() {
  UpgradeStatsManager* stats = DamageStats();
  if (!stats) return;
  const float v = stats->GetDamageValue();
  if (AdditiveDamage(stats)) {
    currentPowerNo = GateArithmetic::SaturatingAdd(currentPowerNo, eng::RtMath::SaturatingToInt(v));
    powerLevel = GateArithmetic::SaturatingAdd(powerLevel, eng::RtMath::SaturatingToInt(v));
  } else {
    currentPowerNo = eng::RtMath::SaturatingToInt(v * static_cast<float>(currentPowerNo));
    powerLevel = eng::RtMath::SaturatingToInt(v * static_cast<float>(powerLevel));
  }
}

void newrocketContrlr::CalculateValues() { SetPower(); }

void newrocketContrlr::AddInGameLevel(int Val, eng::Vec3 Pos) {
  currentLevel = GateArithmetic::SaturatingAdd(currentLevel, Val);
  currentLevelNo = GateArithmetic::SaturatingAdd(currentLevelNo, Val);
  if (currentLevel < 0) currentLevel = 0;
  if (currentLevelNo < 0) currentLevelNo = 0;
  if (currentLevel >= NextPharseVal)
    SetPhaseVal(false, false);
  else if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr)
    bar->UpdateEvolution(currentLevel);
  SetPower();
  if (Val != 0) {
    PlayCollectParticle(0, Pos, nullptr);
    DisplayLevelText(0);
    eng::Debug::Log("AddingLevelsInGame");
  }
}

void newrocketContrlr::ReduceLevels(int Val, eng::Vec3 Pos) {
  currentLevel = std::max(0, GateArithmetic::SaturatingSub(currentLevel, Val));
  currentLevelNo = std::max(0, GateArithmetic::SaturatingSub(currentLevelNo, Val));
  if (currentLevel != 0 && PrevPharseVal >= currentLevel)
    SetPhaseVal(false, true);
  else if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr)
    bar->UpdateEvolution(currentLevel);
  PlayCollectParticle(1, Pos, nullptr);
  DisplayLevelText(1);
  SetPower();
  if (reachedMaxCapacity && pC && ActiveCount() < pC->maxCapacity) SetMaxCapacity(false);
}

void newrocketContrlr::SetStartRockeLevel(int startVal) {
  currentLevel = startVal;
  SetPower();
  ShowNumber(currentLevel);
  UpdateSlider(currentLevel);
}

// ---- fire forwarding --------------------------------------------------------

void newrocketContrlr::AddFireRate(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->AddFireRate(val);
  PlayCollectParticle(0, Pos, nullptr);
}
void newrocketContrlr::AddFirePower(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->AddFirePower(val);
  PlayCollectParticle(0, Pos, nullptr);
}
void newrocketContrlr::ReduceFireRate(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->ReduceFireRate(val);
  PlayCollectParticle(1, Pos, nullptr);
}
void newrocketContrlr::ReduceFirePower(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->ReduceFirePower(val);
  PlayCollectParticle(1, Pos, nullptr);
}
int newrocketContrlr::GetFireRateLevel() const { return planeGunM ? planeGunM->fireRateLevel : 0; }
int newrocketContrlr::GetFireRangeLevel() const { return planeGunM ? planeGunM->fireRangeLevel : 0; }

// ---- evolution and meshes ---------------------------------------------------

void newrocketContrlr::SetROcketVariants() {
  if (rocketM) rocketM->SetPharseVal(currentLevel);
  SetPhaseVal(true, false);
}

void newrocketContrlr::SetPhaseVal(bool isStart, bool isReduce) {
  const int start = rocketM ? rocketM->startPharse : 0;
  const int first = rocketM ? rocketM->Pharse1Val : 0;
  const int second = rocketM ? rocketM->Pharse2Val : 0;
  const int L = currentLevel;
  int stage = 0;
  if (L >= second) {
    stage = 2;
    PrevPharseVal = second;
    NextPharseVal = 100000;
  } else if (L >= first) {
    stage = 1;
    PrevPharseVal = first;
    NextPharseVal = second;
  } else {
    PrevPharseVal = start;
    NextPharseVal = first;
  }
  currentRocketVariation = stage;
  if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr) {
    bar->SetEvolution(PrevPharseVal, NextPharseVal, currentLevelNo, isStart, isReduce);
    bar->SetRocketIcons(selectedRocketNo, stage, stage + 1, isStart, false);
  }
  if (rM) rM->SetRingIcon();
  if (gameObject()->activeInHierarchy()) StartCoroutine(DelayUpgrade(isStart, isReduce));
}

eng::Routine newrocketContrlr::DelayUpgrade(bool isStart, bool isReduce) {
  if (isStart) {
    UpdateIngameMesh(true);
    co_return;
  }
  co_await eng::Wait{0.35f};
  if (!DamageStats()) UpdateIngameMesh(false);
  IngameUpgradeEffects(isReduce, nullptr);
}

int newrocketContrlr::GetBombMeshVariantIndex() const {
  if (UpgradeStatsManager* stats = DamageStats()) return stats->GetLevel(UpgradeStatType::Damage) / 6;
  return currentRocketVariation;
}

void newrocketContrlr::UpdateIngameMesh(bool isStart) {
  if (!rocketM) return;
  eng::Mesh* mesh = rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex());
  for (const auto& r : activeRocketList) {
    meshRocket* bomb = r.get();
    if (!bomb) continue;
    bomb->SetRocketMesh(mesh);
    if (!isStart) eng::tw::PunchScale(bomb->transform(), eng::Vec3::one, 0.5f, 3, 0.35f).SetLink(bomb->gameObject());
  }
}

void newrocketContrlr::RefreshBombVisualsFromUpgradeTier(bool playBounceAnimation) {
  if (!DamageStats() || !rocketM) return;
  eng::Mesh* mesh = rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex());
  for (const auto& r : activeRocketList) {
    meshRocket* bomb = r.get();
    if (!bomb) continue;
    bomb->SetRocketMesh(mesh);
    if (playBounceAnimation)
      eng::tw::PunchScale(bomb->transform(), _tierUpgradePunchScale, _tierUpgradePunchDuration,
                          _tierUpgradePunchVibrato, _tierUpgradePunchElasticity)
          .SetLink(bomb->gameObject());
  }
  if (!playBounceAnimation) return;
  PlayTierUpgradeHaptics();
  PlayTierUpgradeEffects(nullptr);
}

void newrocketContrlr::ChangeRocket(int rocketNo) {
  selectedRocketNo = rocketNo;
  if (!rocketM) return;
  rocketM->currentRocketNo = rocketNo;
  eng::Mesh* mesh = rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex());
  for (const auto& r : activeRocketList)
    if (r) r->SetRocketMesh(mesh);
}

void newrocketContrlr::RefreshGreenBombPresentation() {
  if (!rocketM) return;
  ChangeRocket(selectedRocketNo);
  if (rM) rM->SetRingIcon();
}

// ---- abilities and plane ----------------------------------------------------

void newrocketContrlr::GetAbilities(float rocketPower, float startCount, float accuracy, float criticalHit) {
  const int extraPower = pC ? pC->extraBombPower : 0;
  const int extraBombs = pC ? pC->extraBombs : 0;
  rocketCriticalHit = criticalHit;
  rocketStartCount = startCount + static_cast<float>(extraBombs);
  rocketAccuracy = accuracy * 100;
  rocketStartPower = extraPower + eng::RtMath::SaturatingToInt(rocketPower);
  const int capacity = pC ? pC->maxCapacity : 0;
  const int target = std::min(eng::RtMath::SaturatingToInt(rocketStartCount), capacity);
  const eng::Vec3 at = transform()->position();
  if (ActiveCount() < target) AddRocket(static_cast<float>(target - ActiveCount()), at, false, true);
  while (ActiveCount() > target && ActiveCount() > 0) RemoveRocket(1, at);
  SetMaxCapacity(rocketStartCount > static_cast<float>(capacity));
  SetStartRockeLevel(rocketStartPower);
  SetRocketPos(true);
  SetROcketVariants();
}

void newrocketContrlr::SetRocketPos(bool UpdatePos) {
  if (isAttackLevel) return;
  // The selected plane comes from the shop; without a shop's choice it is 0.
  planeNo = 0;
  if (eng::Transform* r = CheckedIndex::Get(rightRocketPosList, planeNo, "rightRocketPosList", this);
      r && rightRocketPos)
    rightRocketPos->set_localPosition(r->localPosition());
  if (eng::Transform* l = CheckedIndex::Get(leftRocketPosList, planeNo, "leftRocketPosList", this); l && leftRocketPos)
    leftRocketPos->set_localPosition(l->localPosition());
  if (UpdatePos) AdjustBombPos(true, false);
}

void newrocketContrlr::AssignZpos() {
  if (isAttackLevel) return;
  if (const float* z = CheckedIndex::At(RocketMaxZ, planeNo, "RocketMaxZ", this)) currentMaxZ = *z;
}

// ---- formation -------------------------------------------------------------

eng::Vec3 newrocketContrlr::RingPlace(int i, int& ring) const {
  const int M = std::max(1, MultiplyBombCount);
  int j = 1, start = 0;
  while (i >= start + M * j) {
    start += M * j;
    ++j;
  }
  ring = j;
  const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(M * j);
  const float fj = static_cast<float>(j);
  return eng::Vec3(radiusX * fj * _radiusValue * std::cos(a), 0, (2 - _radiusValue) * radiusZ * fj * std::sin(a));
}

void newrocketContrlr::AdjustBombPos(bool ismenu, bool isStart) {
  const bool dropPhaseLevel = rM && rM->l && rM->l->StartRocket;
  if (isAttackLevel || dropPhaseLevel)
    AttackBombUpdater(false);
  else
    BombPositionUpdater(ismenu, isStart, false);
}

void newrocketContrlr::AttackBombUpdater(bool isLerp) {
  if (activeRocketList.empty()) return;
  const bool attackGame = gM && gM->isAttackGame;
  for (int i = 0; i < ActiveCount(); ++i) {
    meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
    if (!bomb) continue;
    int ring = 1;
    eng::Vec3 p = RingPlace(i, ring);
    if (isLerp) {
      if (attackGame) p.y = 1.3f * static_cast<float>(ring);
      eng::tw::LocalMove(bomb->transform(), p, 1).SetEase(eng::tw::Ease::Linear).SetLink(bomb->gameObject());
    } else {
      bomb->transform()->set_localPosition(p);
    }
  }
}

void newrocketContrlr::BombPositionUpdater(bool ismenu, bool isStart, bool isLerp) {
  if (isAttackLevel) {
    if (ActiveCount() > 1) AttackBombUpdater(isLerp);
    return;
  }
  const bool dropPhaseLevel = rM && rM->l && rM->l->StartRocket;
  const int threshold = dropPhaseLevel || StartDropRocket ? 0 : 2;
  if (ActiveCount() <= threshold) {
    for (const auto& r : activeRocketList)
      if (r) r->transform()->set_localPosition(eng::Vec3::zero);
    return;
  }
  eng::Transform* right = rightRocketPos.get();
  eng::Transform* left = leftRocketPos.get();
  eng::Transform* listedR = CheckedIndex::Get(rightRocketPosList, planeNo, "rightRocketPosList", this);
  eng::Transform* listedL = CheckedIndex::Get(leftRocketPosList, planeNo, "leftRocketPosList", this);
  if (right && left && listedR && listedL) {
    float zR = listedR->localPosition().z, zL = listedL->localPosition().z;
    if (!isLerp) {
      for (int i = 0; i < ActiveCount(); ++i) {
        meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
        if (!bomb) continue;
        if (i % 2 == 0) {
          bomb->transform()->SetParent(right, true);
          zR = std::min(zR + rocketDownDecrease, currentMaxZ);
        } else {
          bomb->transform()->SetParent(left, true);
          zL = std::min(zL + rocketDownDecrease, currentMaxZ);
        }
      }
    }
    const eng::Vec3 r = listedR->localPosition(), l = listedL->localPosition();
    eng::tw::LocalMove(right, eng::Vec3(r.x, r.y, zR), 0.3f).SetLink(right->gameObject());
    eng::tw::LocalMove(left, eng::Vec3(l.x, l.y, zL), 0.3f).SetLink(left->gameObject());
  }
  if (isLerp) {
    CombineRockets();
    MergeEndRocket(false);
  } else if (!ismenu && !isStart) {
    CalculateRocket();
  } else {
    radiusX = radiusZ = 0.3f;
    RightRocketPos();
    LeftRocketPos();
  }
}

void newrocketContrlr::CalculateRocket() {
  if (!isAttackLevel) radiusX = radiusZ = 0.25f;
  for (int i = 0; i < ActiveCount(); ++i) {
    meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
    if (!bomb) continue;
    int ring = 1;
    bomb->transform()->set_localPosition(RingPlace(i, ring));
  }
}

void newrocketContrlr::RightRocketPos() {
  if (!rightRocketPos) return;
  for (int i = 0; i < rightRocketPos->childCount(); ++i) {
    int ring = 1;
    rightRocketPos->GetChild(i)->set_localPosition(RingPlace(i, ring));
  }
}

void newrocketContrlr::LeftRocketPos() {
  if (!leftRocketPos) return;
  for (int i = 0; i < leftRocketPos->childCount(); ++i) {
    int ring = 1;
    leftRocketPos->GetChild(i)->set_localPosition(RingPlace(i, ring));
  }
}

void newrocketContrlr::CombineRockets() {
  rightEndPos.clear();
  leftEndPos.clear();
  const int M = std::max(1, MultiplyBombCount);
  int ringsNeeded = 0;
  while (M * ringsNeeded * (ringsNeeded + 1) / 2 < ActiveCount()) ++ringsNeeded;
  for (int i = 0; i < ActiveCount(); ++i) {
    int ring = 1;
    const eng::Vec3 p = RingPlace(i, ring);
    (p.x > 0 ? leftEndPos : rightEndPos).push_back(p);
  }
  if (ringsNeeded > 0 && M * ringsNeeded * (ringsNeeded + 1) / 2 > ActiveCount()) {
    eng::Debug::Log("BreakingCount is : " + std::to_string(ringsNeeded - 1));
    eng::Debug::Log("Breaking!");
  }
}

void newrocketContrlr::MergeEndRocket(bool isSudden) {
  if (isAttackLevel || !rocketObj) return;
  const float d = isSudden ? 0.f : 1.f;
  auto place = [&](eng::Transform* bomb, std::vector<eng::Vec3>& list) {
    bomb->SetParent(rocketObj.get(), true);
    const eng::Vec3 to = list.front();
    list.erase(list.begin());
    if (d <= 0)
      bomb->set_localPosition(to);
    else
      eng::tw::LocalMove(bomb, to, d).SetEase(eng::tw::Ease::Linear).SetLink(bomb->gameObject());
  };
  auto drain = [&](eng::Transform* anchor, std::vector<eng::Vec3>& list) {
    if (!anchor) return;
    const int n = anchor->childCount();
    for (int k = 0; k < n && !list.empty() && anchor->childCount() > 0; ++k) place(anchor->GetChild(0), list);
  };
  drain(rightRocketPos.get(), rightEndPos);
  drain(leftRocketPos.get(), leftEndPos);
  auto leftovers = [&](eng::Transform* anchor) {
    while (anchor && anchor->childCount() > 0) {
      std::vector<eng::Vec3>& list = !leftEndPos.empty() ? leftEndPos : rightEndPos;
      if (list.empty()) break;
      place(anchor->GetChild(0), list);
    }
  };
  if (rightRocketPos && rightRocketPos->childCount() > 0)
    leftovers(rightRocketPos.get());
  else
    leftovers(leftRocketPos.get());
}

void newrocketContrlr::MidBombShake(float shakeVal, float Duration) {
  if (ActiveCount() < 2) return;
  const float saved = _radiusValue;
  _radiusValue = shakeVal;
  for (int i = 0; i < ActiveCount(); ++i) {
    meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
    if (!bomb) continue;
    int ring = 1;
    eng::Vec3 p = RingPlace(i, ring);
    p.y = bomb->transform()->localPosition().y;
    eng::tw::LocalMove(bomb->transform(), p, Duration).SetEase(eng::tw::Ease::Linear).SetLink(bomb->gameObject());
  }
  _radiusValue = saved;
}

void newrocketContrlr::InverseValue() {
  float t = 0;
  if (radiusClamp != 0 && rocketObj)
    t = eng::Mathf::Clamp01((std::fabs(rocketObj->position().x) - radiusClamp) / (0 - radiusClamp));
  _radiusValue = 0.6f + 0.4f * t;
}

void newrocketContrlr::SetSizeRocket() {
  if (ActiveCount() <= 20 || !rocketObj) return;
  const float s = std::max(1.f, 1.5f - static_cast<float>(ActiveCount() - 20) / 80.f);
  eng::tw::Scale(rocketObj.get(), eng::Vec3(s, s, s), 0.3f).SetLink(rocketObj->gameObject());
}

// ---- fuel, drop, end-phase hand-over ---------------------------------------

void newrocketContrlr::InitFuel() {
  _bombDropped = false;
  PlaneFuelManager* fuel = planeFuelM.get();
  if (!fuel) return;
  fuel->OnFuelDepleted.Remove(eng::Bind(this, &newrocketContrlr::OnFuelDepleted));
  fuel->OnFuelDepleted.Add(eng::Bind(this, &newrocketContrlr::OnFuelDepleted));
  fuel->Init();
  PlaneFuelBarUI* bar = fuelBarUI.get();
  if (!bar || !fuel->IsActive()) return;
  if (UpgradeStatsManager::IsFeatureEnabled()) {
    bar->UpdateFill(1, fuel->CurrentFuel(), fuel->MaxFuel());
    bar->SlideToGameplayPosition();
  } else {
    bar->Init();
    bar->UpdateFill(1, fuel->CurrentFuel(), fuel->MaxFuel());
    bar->Show();
  }
}

void newrocketContrlr::UpdateFuelBar() {
  const PlaneFuelManager* fuel = planeFuelM.get();
  PlaneFuelBarUI* bar = fuelBarUI.get();
  if (!fuel || !bar || !fuel->IsActive()) return;
  bar->UpdateFill(fuel->FuelNormalized(), fuel->CurrentFuel(), fuel->MaxFuel());
}

void newrocketContrlr::DropBomb() {
  if (_bombDropped) return;
  if (planeFuelM) planeFuelM->Deactivate();
  if (fuelBarUI) fuelBarUI->Hide();
  if (_obstacleClearer) _obstacleClearer->Activate();
  if (isDead) {
    failDropBomb = true;
    return;
  }
  _bombDropped = true;
  stopCircleMovement = true;
  if (planeGunM) planeGunM->StopShooting();
  if (moveParent) eng::tw::LocalMove(moveParent.get(), eng::Vec3::zero, 0.65f).SetLink(gameObject());
  if (gM) gM->ChangeCam(false);
  if (planeAnim) {
    eng::Ref<newrocketContrlr> self = this;
    eng::tw::LocalRotate(planeAnim->transform(), eng::Vec3::zero, 0.5f).SetLink(gameObject()).OnComplete([self] {
      if (self) self->Invoke("MidPlaneUp", 0.5f);
    });
  } else {
    Invoke("MidPlaneUp", 1.f);
  }
  if (reachedMaxCapacity) SetMaxCapacity(false);
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    analytics->miniLevelCompleted(levelNo(), 1);
    analytics->miniLevelStarted(levelNo(), 2);
  }
  StopMidFlightProgress();
}

void newrocketContrlr::SetAttackEnd() {
  DeactivateFunControl(true);
  IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get();
  if (ui && ui->starVal == 1) {
    constexpr std::size_t kOneStarBombs = 13;
    while (activeRocketList.size() > kOneStarBombs) {
      eng::Ref<meshRocket> last = activeRocketList.back();
      activeRocketList.pop_back();
      if (meshRocket* bomb = last.get()) {
        bomb->gameObject()->SetActive(false);
        totalRockets.push_back(last);
      }
      --spawnCount;
      --currentRocketCountNo;
    }
  }
  stopCircleMovement = true;
  if (moveParent) eng::tw::MoveX(moveParent.get(), 0, 1).SetLink(gameObject());
  eng::tw::Scale(transform(), 2, 1.5f).SetLink(gameObject());
  radiusZ = 3.8f;
  _radiusValue = 1;
  radiusX = 3.8f;
  BombPositionUpdater(false, false, true);
  if (FireModeOn())
    TryPlayBombDropEndFlameTransition();
  else if (ui)
    ui->HideGameplayPanelForEndPhase(0.25f);
  if (LevelDisplayObj) LevelDisplayObj->SetActive(false);
  if (EconomyManager* economy = eM.get()) {
    economy->SetReward(static_cast<float>(currentPowerNo), false);
    const eng::Text* reward = economy->brickNoText.get();
    metamanager* meta = economy->metaM.get();
    if (reward && meta && meta->baseEnemyLoot) meta->baseEnemyLoot->text = reward->text;
  }
  StopMidFlightProgress();
}

void newrocketContrlr::MidPlaneUp() {
  if (rocketObj && moveParent) rocketObj->SetParent(moveParent.get(), true);
  EnablePlayerEndColliderDelayed();
  MoveUpgradeTextForDrop();
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("bombdrop");
  StartCoroutine(DropSequence());
}

void newrocketContrlr::PlaceOnLevelDisplay() {
  if (!LevelDisplayObj || !moveParent) return;
  eng::Transform* t = LevelDisplayObj->transform();
  t->SetParent(moveParent.get(), true);
  if (!midDisplayPos) return;
  eng::tw::LocalMove(t, midDisplayPos->localPosition(), 1).SetLink(LevelDisplayObj.get());
  eng::tw::LocalRotate(t, midDisplayPos->localEulerAngles(), 1).SetLink(LevelDisplayObj.get());
  eng::tw::Scale(t, midDisplayPos->localScale(), 1).SetLink(LevelDisplayObj.get());
}

eng::Routine newrocketContrlr::DropSequence() {
  if (planeAnim) planeAnim->set_enabled(true);
  if (IngameUI* ui = UI.get()) ui->EnableHealthContainer(false);
  PlaceOnLevelDisplay();
  xMin = -4;
  xMax = 4;
  if (rocketObj) {
    eng::tw::LocalMove(rocketObj.get(), eng::Vec3::zero, 1.2f).SetEase(eng::tw::Ease::Linear).SetLink(gameObject());
    const eng::Vec3 e = rocketObj->localEulerAngles();
    eng::tw::LocalRotate(rocketObj.get(), eng::Vec3(133, e.y, e.z), 2).SetLink(gameObject());
  }
  radiusZ = 0.35f;
  _radiusValue = 0.77f;
  radiusX = 0.35f;
  for (const auto& r : activeRocketList)
    if (r && r->rocketAnim) r->rocketAnim->set_enabled(true);
  StartDropRocket = true;
  _bombDropPhaseCompleted = false;
  _bombDropEndFlameTransitionPlayed = false;
  co_await eng::Wait{0.1f};
  BombPositionUpdater(false, false, true);
  co_await eng::Wait{0.4f};
  moveSpeed = 5;
  // The end zone waits at the depth the stack falls from, so the fall of the
  // upgrade-stats levels always reaches it.
  if (rM && UpgradeStatsManager::IsFeatureEnabled()) rM->SnapEndPartToZ(transform()->position().z);
  if (gM) gM->ChangeCam(false);
  eng::tw::MoveZ(transform(), transform()->position().z + 5, 0.5f).SetLink(gameObject());
  co_await eng::Wait{0.6f};
  dropDownRocket = true;
  AttackBombUpdater(false);
  isForward = false;
  if (rM) rM->SetRingPos(transform()->position());
  MidBombShake(1, 0.4f);
  co_await eng::Wait{0.4f};
  stopCircleMovement = false;
  isAttackLevel = true;
  if (_obstacleClearer) _obstacleClearer->Deactivate();
}

void newrocketContrlr::EnablePlayerEndColliderDelayed() {
  // The delayed form belongs to the global-upgrade-stats mode; otherwise the
  // end collider is on at once.
  if (_playerEndColliderDelay > 0 && UpgradeStatsManager::IsFeatureEnabled()) {
    Invoke("EnablePlayerEndCollider", _playerEndColliderDelay);
    return;
  }
  EnablePlayerEndCollider();
}

void newrocketContrlr::EnablePlayerEndCollider() {
  if (playerEndCollider) playerEndCollider->set_enabled(true);
}

void newrocketContrlr::StartMidPlaneUp() {
  if (planeAnim) planeAnim->transform()->SetParent(nullptr, true);
  EnablePlayerEndColliderDelayed();
  CombineRockets();
  MergeEndRocket(true);
}

void newrocketContrlr::FlipRocket() {
  if (rocketObj) rocketObj->set_localRotation(eng::Quat::identity);
}

void newrocketContrlr::RocketDrop() {
  isAttackLevel = true;
  xMin = -4;
  xMax = 4;
  StartDropRocket = true;
  radiusX = radiusZ = 0.35f;
  _bombDropPhaseCompleted = false;
  _bombDropEndFlameTransitionPlayed = false;
  for (const auto& r : activeRocketList)
    if (r && r->rocketAnim) r->rocketAnim->set_enabled(true);
  PlaceOnLevelDisplay();
  MoveUpgradeTextForDrop();
  StopMidFlightProgress();
}

void newrocketContrlr::MoveUpgradeTextForDrop() {
  if (eng::RectTransform* text = RocketUpgradedText.get()) eng::tw::AnchorPosY(text, 30, 0.1f).SetLink(gameObject());
}

void newrocketContrlr::RotateBombEnd() {
  const bool hasStar = UI && UI->starVal != 0;
  eng::Ref<newrocketContrlr> self = this;
  if (!isForward) {
    const eng::Vec3 e = transform()->eulerAngles();
    eng::tw::Rotate(transform(), eng::Vec3(-45, e.y, e.z), 2).SetLink(gameObject());
    if (moveParent) {
      const eng::Vec3 p = moveParent->localPosition();
      eng::tw::LocalMove(moveParent.get(), eng::Vec3(0, p.y, p.z), 1).SetLink(gameObject()).OnComplete([self, hasStar] {
        if (!self) return;
        if (hasStar) {
          self->TryActivateFunControl();
          return;
        }
        self->FailEndPhase();
      });
      eng::tw::LocalRotate(moveParent.get(), eng::Vec3::zero, 2).SetLink(gameObject());
    }
    slowRocket = true;
    stopCircleMovement = true;
    _radiusValue = 1;
    radiusX = 0.8f;
    radiusZ = 0.3f;
    AttackBombUpdater(true);
    SetPowerDisplay();
    if (upgradeUIAnim) upgradeUIAnim->SetTrigger("power");
    return;
  }
  if (planeGunM) planeGunM->StopShooting();
  if (moveParent) {
    eng::tw::LocalMove(moveParent.get(), eng::Vec3::zero, 0.65f).SetLink(gameObject()).OnComplete([self, hasStar] {
      if (!self || hasStar) return;
      self->FailEndPhase();
    });
  }
  slowRocket = true;
  stopCircleMovement = true;
  if (planeAnim) {
    eng::tw::LocalRotate(planeAnim->transform(), eng::Vec3::zero, 0.5f).SetLink(gameObject()).OnComplete([self] {
      if (self) self->Invoke("MovePlaneUp", 0.4f);
    });
  } else {
    Invoke("MovePlaneUp", 0.9f);
  }
}

// Without a star the end zone plays its fail sequence and the stack stops.
void newrocketContrlr::FailEndPhase() {
  if (ringmanager* layout = rM.get(); layout && layout->EndPart)
    if (endPart* end = layout->EndPart->GetComponent<endPart>()) end->FailDestroyRocket();
  moveSpeed = 0;
  set_enabled(false);
}

void newrocketContrlr::MovePlaneUp() {
  if (rocketObj && moveParent) rocketObj->SetParent(moveParent.get(), true);
  EnablePlayerEndColliderDelayed();
  StartCoroutine(ForwardEndSequence());
}

eng::Routine newrocketContrlr::ForwardEndSequence() {
  if (upgradeUIAnim) upgradeUIAnim->SetTrigger("power");
  if (planeAnim) planeAnim->set_enabled(true);
  if (rocketObj) {
    const eng::Vec3 p = rocketObj->localPosition();
    eng::tw::LocalMoveY(rocketObj.get(), p.y - 6, 1.2f).SetEase(eng::tw::Ease::InOutBack).SetLink(gameObject());
  }
  radiusZ = 0.25f;
  _radiusValue = 0.96f;
  radiusX = 0.8f;
  for (const auto& r : activeRocketList)
    if (r && r->rocketAnim) r->rocketAnim->set_enabled(true);
  co_await eng::Wait{0.1f};
  BombPositionUpdater(false, false, true);
  co_await eng::Wait{0.4f};
  if (moveParent) {
    const eng::Vec3 p = moveParent->localPosition();
    eng::tw::LocalMoveZ(moveParent.get(), p.z + 5, 0.5f).SetLink(gameObject());
  }
  SetPowerDisplay();
}

void newrocketContrlr::PlayEndPhaseRocketVfx() {
  if (_endPhaseVfxStarted || !rocketM) return;
  eng::GameObject* vfx = nullptr;
  eng::Vec3 pos, euler;
  if (!rocketM->TryGetEndPhaseVfx(selectedRocketNo, vfx, pos, euler)) return;
  _endPhaseVfxStarted = true;
  for (const auto& r : activeRocketList)
    if (r) r->PlayEndPhaseVfx(vfx, pos, euler);
}

void newrocketContrlr::OnBombDropToDestroyCameraTransition() { TryPlayBombDropEndFlameTransition(); }

void newrocketContrlr::TryPlayBombDropEndFlameTransition() {
  if (_bombDropEndFlameTransitionPlayed) return;
  _bombDropEndFlameTransitionPlayed = true;
  FireModeBarUI* bar = _fireModeBarUI.get();
  if (!bar && UI) bar = UI->FireModeBar();
  if (!bar && IngameUI::Instance) bar = IngameUI::Instance->FireModeBar();
  if (bar) bar->AnimatePowerFlameOnBombPhaseEnd();
}

void newrocketContrlr::CallEndMiniEvent() {
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    analytics->miniLevelCompleted(levelNo(), 2);
    analytics->miniLevelStarted(levelNo(), 3);
  }
}

void newrocketContrlr::OnBombDropPhaseCompleted() {
  if (_bombDropPhaseCompleted) return;
  _bombDropPhaseCompleted = true;
  _fireModeUiOnFire = false;
  _bombOnFireTrailApplied = false;
  ApplyBombOnFireTrailToAllKnownRockets(false);
  if (!FireModeOn()) return;
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->HideGameplayPanelForEndPhase(0.25f);
}

// ---- on-fire trail ------------------------------------------------------------

void newrocketContrlr::TryBindFireModeBar(bool force) {
  const float now = eng::Time::unscaledTime();
  if (!force && now < _nextFireModeBarResolveTime) return;
  _nextFireModeBarResolveTime = now + kFireModeBarResolveInterval;
  FireModeBarUI* bar = nullptr;
  if (UI) bar = UI->FireModeBar();
  if (!bar && IngameUI::Instance) bar = IngameUI::Instance->FireModeBar();
  if (bar == _fireModeBarUI.get()) return;
  if (FireModeBarUI* old = _fireModeBarUI.get())
    old->OnFireStateChanged.Remove(eng::Bind(this, &newrocketContrlr::OnFireModeUiStateChanged));
  _fireModeBarUI = bar;
  if (bar) bar->OnFireStateChanged.Add(eng::Bind(this, &newrocketContrlr::OnFireModeUiStateChanged));
  _fireModeUiOnFire = bar && bar->IsOnFireActive();
  UpdateBombOnFireTrailState(true);
}

bool newrocketContrlr::ShouldEnableBombOnFireTrail() const {
  const FireModeBarUI* bar = _fireModeBarUI.get();
  return FireModeOn() && isAttackLevel && _fireModeUiOnFire && bar && bar->IsOnFireInBombPhase();
}

void newrocketContrlr::UpdateBombOnFireTrailState(bool force) {
  const bool state = ShouldEnableBombOnFireTrail();
  if (!force && state == _bombOnFireTrailApplied) return;
  _bombOnFireTrailApplied = state;
  ApplyBombOnFireTrailToActiveRockets(state);
}

void newrocketContrlr::OnFireModeUiStateChanged(bool isOnFire) {
  _fireModeUiOnFire = isOnFire;
  UpdateBombOnFireTrailState(true);
}

void newrocketContrlr::ApplyBombOnFireTrailToActiveRockets(bool isActive) {
  for (const auto& r : activeRocketList)
    if (r) r->SetBombOnFireTrail(isActive);
}

void newrocketContrlr::ApplyBombOnFireTrailToAllKnownRockets(bool isActive) {
  std::vector<meshRocket*> done;
  auto apply = [&](meshRocket* bomb) {
    if (!bomb || std::find(done.begin(), done.end(), bomb) != done.end()) return;
    done.push_back(bomb);
    bomb->SetBombOnFireTrail(isActive);
  };
  for (const auto& r : activeRocketList) apply(r.get());
  for (const auto& r : totalRockets) apply(r.get());
  for (meshRocket* bomb : eng::Object::FindObjectsOfType<meshRocket>(true)) apply(bomb);
}

// ---- mid-flight distance ---------------------------------------------------

void newrocketContrlr::InitializeMidFlightTracker() {
  if (_midFlightProgress)
    _midFlightProgress->FallbackDistance = _midFlightFallbackDistance;
  else
    _midFlightProgress = std::make_unique<MidFlightProgressTracker>(_midFlightFallbackDistance);
}

void newrocketContrlr::SetupMidFlightProgress() {
  if (isAttackLevel || !rM) return;
  InitializeMidFlightTracker();
  MidFlightDistanceUI* widget = _midFlightUI.get();
  if (!widget && UI) widget = UI->MidFlightUI();
  if (!widget) {
    for (eng::GameObject* root : gameObject()->scene().GetRootGameObjects())
      if ((widget = root->GetComponentInChildren<MidFlightDistanceUI>(true))) break;
  }
  _midFlightUI = widget;
  if (!widget) return;
  if (!widget->IsEnabled()) {
    if (widget->gameObject()->activeSelf()) widget->Hide();
    return;
  }
  MidFlightProgressTracker& tracker = *_midFlightProgress;
  tracker.FallbackDistance = _midFlightFallbackDistance;
  tracker.SetTrackingTarget(transform());
  tracker.StartTracking(transform()->position(), rM->EndPart.get());
  widget->Init();
  // The HUD shows the display it holds; one found elsewhere shows itself.
  if (UI && UI->MidFlightUI() == widget) {
    UI->ShowMidFlightUI();
    tracker.OnProgressChanged.Add(eng::Bind(UI.get(), &IngameUI::UpdateMidFlightProgress));
  } else {
    widget->Show();
    tracker.OnProgressChanged.Add(eng::Bind(widget, &MidFlightDistanceUI::UpdateProgress));
  }
  widget->UpdateProgress(0);
}

void newrocketContrlr::UpdateMidFlightProgressUI() {
  if (!_midFlightProgress || !_midFlightProgress->IsActive) return;
  _midFlightProgress->Tick();
  MidFlightDistanceUI* widget = _midFlightUI.get();
  if (widget && widget->isActiveAndEnabled() && widget->IsEnabled())
    widget->UpdateProgress(_midFlightProgress->Progress01());
}

void newrocketContrlr::StopMidFlightProgress() {
  MidFlightDistanceUI* widget = _midFlightUI.get();
  if (_midFlightProgress) {
    if (UI) _midFlightProgress->OnProgressChanged.Remove(eng::Bind(UI.get(), &IngameUI::UpdateMidFlightProgress));
    if (widget) _midFlightProgress->OnProgressChanged.Remove(eng::Bind(widget, &MidFlightDistanceUI::UpdateProgress));
    _midFlightProgress->StopTracking();
  }
  if (!widget) return;
  widget->CompleteImmediately();
  if (UI && UI->MidFlightUI() == widget)
    UI->HideMidFlightUI();
  else
    widget->Hide();
}

// ---- free steering in the end zone -----------------------------------------

#define FUN_SETTING(Name) \
  float newrocketContrlr::Fun##Name() const { return _funControlConfig ? _funControlConfig->Name() : DefaultFun##Name; }
FUN_SETTING(MaxSpeedX)
FUN_SETTING(MaxSpeedY)
FUN_SETTING(Acceleration)
FUN_SETTING(Deceleration)
FUN_SETTING(TiltPitchMaxX)
FUN_SETTING(TiltRollMaxZ)
FUN_SETTING(TiltLerp)
FUN_SETTING(YMinOffset)
FUN_SETTING(YMaxOffset)
FUN_SETTING(DesktopInputScale)
FUN_SETTING(MobileInputScale)
#undef FUN_SETTING

bool newrocketContrlr::IsFunControlEligible() const {
  return isEndPart && ABmanager::Instance && ABmanager::fun_control();
}

void newrocketContrlr::TryActivateFunControl() {
  _isFunControlEnabled = IsFunControlEligible();
  if (!_isFunControlEnabled) {
    DeactivateFunControl(true);
    return;
  }
  _isFunControlActive = true;
  stopCircleMovement = false;
  _funVelocity = eng::Vec2(0, 0);
  if (rocketObj) _endPhaseBaseWorldY = rocketObj->position().y;
  CacheMeshBaseRotations();
  RestoreMeshRotations(true);
}

void newrocketContrlr::DeactivateFunControl(bool immediate) {
  _isFunControlEnabled = false;
  _isFunControlActive = false;
  _funVelocity = eng::Vec2(0, 0);
  RestoreMeshRotations(immediate);
}

void newrocketContrlr::CacheMeshBaseRotations() {
  _meshBaseRotations.clear();
  for (const auto& r : activeRocketList) CacheMeshRotation(r.get());
  for (const auto& r : totalRockets) CacheMeshRotation(r.get());
}

void newrocketContrlr::CacheMeshRotation(meshRocket* rocket) {
  if (!rocket) return;
  for (const auto& e : _meshBaseRotations)
    if (e.rocket.get() == rocket) return;
  _meshBaseRotations.push_back({rocket, rocket->transform()->localRotation()});
}

void newrocketContrlr::RestoreMeshRotations(bool immediate) {
  if (_meshBaseRotations.empty()) return;
  const float t = immediate ? 1 : eng::Mathf::Clamp01(FunTiltLerp() * eng::Time::deltaTime());
  for (const auto& e : _meshBaseRotations) {
    meshRocket* r = e.rocket.get();
    if (!r) continue;
    eng::Transform* tr = r->transform();
    tr->set_localRotation(eng::Quat::Slerp(tr->localRotation(), e.rotation, t));
  }
}

eng::Vec2 newrocketContrlr::GetFunControlInputVector() const {
  if (isMobile) {
    if (eng::Input::touchCount() <= 0) return eng::Vec2(0, 0);
    const eng::Touch touch = eng::Input::GetTouch(0);
    const eng::Vec2 d = touch.deltaPosition;
    if (touch.phase != eng::TouchPhase::Moved || d.x * d.x + d.y * d.y <= eng::Mathf::Epsilon) return eng::Vec2(0, 0);
    const float k = swipeSpeed * FunMobileInputScale() * (kPi / 180) / DefaultFunMobileInputDeltaDivisor;
    return eng::Vec2(eng::Mathf::Clamp(d.x * k, -1.f, 1.f), eng::Mathf::Clamp(d.y * k, -1.f, 1.f));
  }
  if (!eng::Input::GetMouseButton(0)) return eng::Vec2(0, 0);
  const float s = FunDesktopInputScale();
  return eng::Vec2(eng::Input::GetAxis("Mouse X") * s, eng::Input::GetAxis("Mouse Y") * s);
}

float newrocketContrlr::UpdateFunVelocityAxis(float current, float target) const {
  const float rate = std::fabs(target) > std::fabs(current) ? FunAcceleration() : FunDeceleration();
  const float step = rate * eng::Time::deltaTime();
  if (std::fabs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

void newrocketContrlr::UpdateFunControlMovement() {
  const float dt = eng::Time::deltaTime();
  const eng::Vec2 v = GetFunControlInputVector();
  _funVelocity.x = UpdateFunVelocityAxis(_funVelocity.x, v.x * FunMaxSpeedX());
  _funVelocity.y = UpdateFunVelocityAxis(_funVelocity.y, v.y * FunMaxSpeedY());
  if (moveParent) {
    const eng::Vec3 p = moveParent->localPosition();
    moveParent->set_localPosition(eng::Vec3(eng::Mathf::Clamp(p.x + _funVelocity.x * dt, xMin, xMax), 0, p.z));
  }
  if (rocketObj) {
    const eng::Vec3 p = rocketObj->position();
    const float y = eng::Mathf::Clamp(p.y + _funVelocity.y * dt, _endPhaseBaseWorldY + FunYMinOffset(),
                                      _endPhaseBaseWorldY + FunYMaxOffset());
    rocketObj->set_position(eng::Vec3(p.x, y, p.z));
    const float moved = y - p.y;
    if (std::fabs(moved) > eng::Mathf::Epsilon && LevelDisplayObj) {
      eng::Transform* display = LevelDisplayObj->transform();
      display->set_position(display->position() + eng::Vec3(0, moved, 0));
    }
  }
  if (isAttackLevel) {
    InverseValue();
    AdjustBombPos(false, false);
  }
  UpdateFunControlTilt();
}

void newrocketContrlr::UpdateFunControlTilt() {
  if (activeRocketList.empty()) return;
  auto norm = [](float v, float max) {
    return max > eng::Mathf::Epsilon ? eng::Mathf::Clamp(v / max, -1.f, 1.f) : 0.f;
  };
  const float nx = norm(_funVelocity.x, FunMaxSpeedX());
  const float ny = norm(_funVelocity.y, FunMaxSpeedY());
  float pitch = ny * FunTiltPitchMaxX();
  float roll = -nx * FunTiltRollMaxZ();
  if (ShouldInvertFunControlPitchForCurrentLevel()) pitch = -pitch;
  if (ShouldInvertFunControlRollForCurrentLevel()) roll = -roll;
  const float t = eng::Mathf::Clamp01(FunTiltLerp() * eng::Time::deltaTime());
  const eng::Quat tilt = eng::Quat::Euler(pitch, 0, roll);
  for (const auto& r : activeRocketList) {
    meshRocket* rocket = r.get();
    if (!rocket) continue;
    CacheMeshRotation(rocket);
    eng::Quat base = rocket->transform()->localRotation();
    for (const auto& e : _meshBaseRotations)
      if (e.rocket.get() == rocket) base = e.rotation;
    eng::Transform* tr = rocket->transform();
    tr->set_localRotation(eng::Quat::Slerp(tr->localRotation(), base * tilt, t));
  }
}

bool newrocketContrlr::ShouldInvertFunControlPitchForCurrentLevel() const { return rM && rM->l && rM->l->StartRocket; }

bool newrocketContrlr::ShouldInvertFunControlRollForCurrentLevel() const { return rM && rM->l && rM->l->StartRocket; }
// ---- displays and effects ---------------------------------------------------

namespace {
constexpr float kFlashHalf = 0.25f;
constexpr float kSliderMove = 0.3f;

eng::Color ColorAt(const std::vector<eng::Color>& colors, int index, newrocketContrlr* context) {
  const eng::Color* c = CheckedIndex::At(colors, index, "textColors", context);
  return c ? *c : eng::Color(1, 1, 1, 1);
}

void PlaySound(std::string_view name) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

VibrationManager* Haptics() { return VibrationManager::instance.get(); }
}  // namespace

void newrocketContrlr::ShowNumber(int basePower) {
  if (LevelNoText) LevelNoText->text = eng::text::Int(GetDisplayPower(basePower));
}

void newrocketContrlr::FlashText(eng::Text* text, int colorIndex) {
  if (!text) return;
  eng::tw::Kill(text);
  eng::Ref<eng::Text> ref(text);
  eng::tw::Color(text, ColorAt(textColors, colorIndex, this), kFlashHalf).SetLink(gameObject()).OnComplete([ref] {
    if (ref) eng::tw::Color(ref.get(), eng::Color(1, 1, 1, 1), kFlashHalf).SetLink(ref->gameObject());
  });
}

void newrocketContrlr::SetLevelSlider() {
  if (levelIndiSlider) levelIndiSlider->set_value(static_cast<float>(currentLevel));
}

void newrocketContrlr::UpdateLevelSliderTo(int endValue, float delay) {
  eng::Slider* slider = levelIndiSlider.get();
  if (!slider) {
    startDisplay = false;
    ShowNumber(endValue);
    return;
  }
  eng::tw::Kill(slider);
  eng::Ref<newrocketContrlr> self(this);
  eng::tw::Value(slider, static_cast<float>(endValue), kSliderMove)
      .SetDelay(delay)
      .SetLink(gameObject())
      .OnComplete([self, endValue] {
        if (!self) return;
        if (self->levelIndiSlider) self->levelIndiSlider->set_value(static_cast<float>(endValue));
        self->startDisplay = false;
        self->ShowNumber(endValue);
      });
}

void newrocketContrlr::UpdateSlider(int endValue) { UpdateLevelSliderTo(endValue, 0); }

void newrocketContrlr::UpdateFinalSlider(int endValue) { UpdateLevelSliderTo(endValue, 1.2f); }

void newrocketContrlr::DisplayLevelText(int ActionNo) {
  if (eng::Text* text = LevelNoText.get()) {
    FlashText(text, ActionNo);
    eng::Transform* t = text->transform();
    eng::Ref<eng::Transform> ref(t);
    eng::tw::PunchScale(t, eng::Vec3(0.5f, 0.5f, 0.5f), 0.5f, 3, 0.45f).SetLink(gameObject()).OnComplete([ref] {
      if (ref) ref->set_localScale(eng::Vec3::one);
    });
  }
  startDisplay = true;
  UpdateSlider(isEndPart ? powerLevel : currentLevel);
}

void newrocketContrlr::ReducePower(int Value) {
  powerLevel -= Value;
  FlashText(LevelNoText.get(), 1);
  startDisplay = true;
  UpdateSlider(powerLevel);
}

void newrocketContrlr::DisplayRocketCountText(int RocketNo, int ActionNo) {
  eng::Text* text = RocketNoText.get();
  if (text) {
    FlashText(text, ActionNo);
    eng::Transform* t = text->transform();
    eng::Ref<eng::Transform> ref(t);
    eng::tw::PunchScale(t, eng::Vec3(0.5f, 0.5f, 0.5f), 0.5f, 3, 0.45f).SetLink(gameObject()).OnComplete([ref] {
      if (ref) ref->set_localScale(eng::Vec3::one);
    });
  }
  eng::Slider* slider = RocketIndiSlider.get();
  if (!slider) {
    if (text) text->text = eng::text::Int(RocketNo);
    return;
  }
  eng::tw::Kill(slider);
  eng::Ref<eng::Slider> s(slider);
  eng::Ref<eng::Text> label(text);
  auto show = [s, label] {
    if (s && label) label->text = eng::text::Float(s->value());
  };
  eng::tw::Value(slider, static_cast<float>(RocketNo), kSliderMove)
      .SetLink(gameObject())
      .OnUpdate(show)
      .OnComplete(show);
}

void newrocketContrlr::SetPowerDisplay() {
  if (LevelDisplayObj && moveParent) {
    eng::Transform* t = LevelDisplayObj->transform();
    t->SetParent(moveParent.get(), true);
    if (PowerDisplayPos) {
      eng::tw::LocalMove(t, PowerDisplayPos->localPosition(), 0.5f).SetLink(LevelDisplayObj.get());
      eng::tw::LocalRotate(t, PowerDisplayPos->localEulerAngles(), 0.5f).SetLink(LevelDisplayObj.get());
    }
  }
  if (powerNoText) LevelNoText = powerNoText;
  startDisplay = true;
  UpdateFinalSlider(powerLevel);
}

void newrocketContrlr::SetBigCamDisplay() {
  if (!LevelDisplayObj || !BigCamDisplayPos) return;
  eng::Transform* t = LevelDisplayObj->transform();
  eng::Transform* pose = BigCamDisplayPos.get();
  eng::tw::LocalMove(t, pose->localPosition(), 0.3f).SetDelay(1).SetLink(LevelDisplayObj.get());
  eng::tw::LocalRotate(t, pose->localEulerAngles(), 0.3f).SetDelay(1).SetLink(LevelDisplayObj.get());
  eng::tw::Scale(t, pose->localScale(), 1.3f).SetLink(LevelDisplayObj.get());
}

void newrocketContrlr::ShowReduceRocket(float reduceNo) {
  if (isAttackLevel || StartDropRocket) return;
  if (reduceLevelText) reduceLevelText->text = "-" + eng::text::Float(reduceNo) + " Bomb";
  if (reduceLevelAnim) reduceLevelAnim->SetTrigger("reduce");
}

void newrocketContrlr::PlayCollectParticle(int no, eng::Vec3 Pos, eng::Transform* Parent) {
  eng::ParticleSystem* effect = CheckedIndex::Get(collectParticles, no, "collectParticles", this);
  if (effect) {
    currentCollectPart = effect;
    eng::Transform* t = effect->transform();
    if (no == 2 && Parent) {
      t->SetParent(Parent, false);
      t->set_localPosition(eng::Vec3::zero);
    } else {
      t->set_position(Pos);
    }
    effect->Play();
  }
  VibrationManager* haptics = Haptics();
  switch (no) {
    case 0:
    case 3:
      PlaySound("correct");
      if (haptics) haptics->VibrateCollect();
      break;
    case 1:
      PlaySound("wrong");
      if (haptics) haptics->VibratePeek();
      break;
    case 2:
      PlaySound("evolve");
      if (haptics) haptics->VibrateSuccess();
      break;
    default: break;
  }
}

void newrocketContrlr::PlayReduceCollectParticle(eng::Transform* Parent) {
  if (eng::ParticleSystem* effect = CheckedIndex::Get(collectParticles, 2, "collectParticles", this)) {
    currentCollectPart = effect;
    if (Parent) {
      effect->transform()->SetParent(Parent, false);
      effect->transform()->set_localPosition(eng::Vec3::zero);
    }
    effect->Play();
  }
  PlaySound("wrong");
  if (VibrationManager* haptics = Haptics()) haptics->VibratePeek();
}

void newrocketContrlr::ChangeCollectParticleUp() {
  for (const auto& effect : collectParticles)
    if (effect) effect->transform()->set_localEulerAngles(eng::Vec3(90, 0, 0));
}

void newrocketContrlr::PlaySmokeParticle(eng::Transform* Pos) {
  if (smokePart.empty()) return;
  if (smokePartNo < 0 || smokePartNo >= static_cast<int>(smokePart.size())) smokePartNo = 0;
  if (eng::ParticleSystem* smoke = smokePart[static_cast<std::size_t>(smokePartNo)].get(); smoke && Pos) {
    smoke->transform()->set_position(Pos->position());
    smoke->Play();
    smoke->transform()->SetParent(Pos, true);
  }
  smokePartNo = (smokePartNo + 1) % static_cast<int>(smokePart.size());
}

void newrocketContrlr::PlayObsHitEffect(eng::Vec3 Pos, int obsNo) {
  if (eng::ParticleSystem* flash = obsHitParticle.get()) {
    flash->transform()->set_position(Pos);
    flash->Play();
  }
  PlayBreakParticle(obsNo, Pos);
}

void newrocketContrlr::PlayBreakParticle(int obsNo, eng::Vec3 Pos) {
  if (eng::ParticleSystem* effect = CheckedIndex::Get(obsBreakParticle, obsNo, "obsBreakParticle", this)) {
    effect->transform()->set_position(Pos);
    effect->Play();
  }
  if (gM) gM->Shake(Pos);
  if (VibrationManager* haptics = Haptics()) haptics->VibratePeek();
}

void newrocketContrlr::KillBreakParticle(int obsNo, eng::Vec3 Pos) {
  if (eng::ParticleSystem* effect = CheckedIndex::Get(obsBreakParticle, obsNo, "obsBreakParticle", this)) {
    effect->transform()->set_position(Pos);
    effect->Play();
  }
  if (VibrationManager* haptics = Haptics()) haptics->VibrateCollect();
}

void newrocketContrlr::DestroyRocket(eng::Vec3 Pos) {
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->Rocket(false);
  PlayBreakParticle(1, Pos);
  BlastEffect();
}

void newrocketContrlr::BlastEffect() {
  if (VibrationManager* haptics = Haptics()) haptics->VibratePeek();
  PlaySound("blast");
}

eng::Transform* newrocketContrlr::PlaneModel() const { return planeAnim ? planeAnim->transform() : nullptr; }

void newrocketContrlr::IngameUpgradeEffects(bool isReduce, const char* upgradeText) {
  eng::Transform* mp = moveParent.get();
  if (isAttackLevel || !isForward) {
    if (!isReduce) {
      PlayCollectParticle(2, mp ? mp->position() : transform()->position(), mp);
    } else if (!isAttackLevel) {
      PlayReduceCollectParticle(PlaneModel());
    }
    if (eng::ParticleSystem* evolve = CheckedIndex::Get(collectParticles, 2, "collectParticles", this))
      evolve->transform()->set_localRotation(eng::Quat::identity);
    if (mp) eng::tw::PunchScale(mp, eng::Vec3(0.1f, 0.1f, 0.1f), 0.3f, 10, 1).SetLink(gameObject());
  } else if (isReduce) {
    PlayReduceCollectParticle(PlaneModel());
  } else {
    eng::Transform* plane = PlaneModel();
    PlayCollectParticle(2, plane ? plane->position() : transform()->position(), plane);
  }
  if (nextRocketText) nextRocketText->text.clear();
  if (mp) PlaySmokeParticle(mp);
  if (upgradeUIAnim) upgradeUIAnim->SetTrigger("Upgrade");
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->RocketUpgraded(isReduce, upgradeText);
}

void newrocketContrlr::PlayTierUpgradeEffects(const char* upgradeText) { IngameUpgradeEffects(false, upgradeText); }

void newrocketContrlr::PlayTierUpgradeHaptics() {
  if (VibrationManager* haptics = Haptics()) haptics->PlaySmallConsecutiveHaptics(2, GetTierUpgradeHapticInterval());
}

float newrocketContrlr::GetTierUpgradeHapticInterval() const {
  return _tierUpgradeHapticInterval > 0 ? _tierUpgradeHapticInterval : DefaultTierUpgradeHapticInterval;
}
