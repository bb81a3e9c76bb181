// The bomb stack's lifecycle, its per-frame movement and swipe steering, the
// plane's bank and the gun's aim, and the start of the run. The stack's other
// definitions stand in the newrocketContrlr*.cpp files named for what each holds.
#include "run/stack/newrocketContrlr.h"

#include <algorithm>
#include <cmath>

#include "base/attack/AttackEndPart.h"
#include "combat/endphase/RocketAbs.h"
#include "combat/endphase/config/DestructionPhaseSwitch.h"
#include "combat/gun/planegunmanager.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/input/Input.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/math/space/Quat.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "progression/economy/EconomyManager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/hud/MidFlightDistanceUI.h"
#include "run/hud/MidFlightProgressTracker.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/level/ringmanager.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/BombDropObstacleClearer.h"
#include "run/stack/CollisionShakeController.h"
#include "run/stack/FunControlEndPhaseConfig.h"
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
