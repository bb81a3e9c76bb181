// Free steering of the bomb stack in the end zone after a drop.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/time/Time.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "run/level/ringmanager.h"
#include "run/stack/FunControlEndPhaseConfig.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

// ---- free steering in the end zone -----------------------------------------

#define FUN_SETTING(Name) \
  float newrocketContrlr::Fun##Name() const { return _funControlConfig ? _funControlConfig->Name() : DefaultFun##Name; }
// Each line generates a getter, such as FunMaxSpeedX(), that asks the config when there is one and
// otherwise returns the matching DefaultFun constant.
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
  // Eligibility is tested afresh on each call, so a call made when steering is no longer allowed
  // also switches it off and snaps the meshes back.
  _isFunControlEnabled = IsFunControlEligible();
  if (!_isFunControlEnabled) {
    DeactivateFunControl(true);
    return;
  }
  _isFunControlActive = true;
  stopCircleMovement = false;
  _funVelocity = eng::Vec2(0, 0);
  // This height is the centre of the vertical range in UpdateFunControlMovement, so it has to be
  // taken before steering moves the stack.
  if (rocketObj) _endPhaseBaseWorldY = rocketObj->position().y;
  CacheMeshBaseRotations();
  RestoreMeshRotations(true);
}

// With immediate false, this call turns the meshes only one frame's share of the way to their base
// rotation.
void newrocketContrlr::DeactivateFunControl(bool immediate) {
  _isFunControlEnabled = false;
  _isFunControlActive = false;
  _funVelocity = eng::Vec2(0, 0);
  RestoreMeshRotations(immediate);
}

void newrocketContrlr::CacheMeshBaseRotations() {
  _meshBaseRotations.clear();
  // A rocket may be in both lists; CacheMeshRotation keeps one entry for it.
  for (const auto& r : activeRocketList) CacheMeshRotation(r.get());
  for (const auto& r : totalRockets) CacheMeshRotation(r.get());
}

void newrocketContrlr::CacheMeshRotation(meshRocket* rocket) {
  if (!rocket) return;
  // The first recorded rotation wins. Recording again during steering would make a tilted pose the
  // new base.
  for (const auto& e : _meshBaseRotations)
    if (e.rocket.get() == rocket) return;
  _meshBaseRotations.push_back({rocket, rocket->transform()->localRotation()});
}

void newrocketContrlr::RestoreMeshRotations(bool immediate) {
  if (_meshBaseRotations.empty()) return;
  // With a tilt lerp of 8 and a frame of 0.02 seconds, t is 0.16; immediate uses 1 and reaches the
  // base in one step.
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
    // A finger that rests gives no input, so the target speed drops to zero and the stack slows
    // down.
    if (touch.phase != eng::TouchPhase::Moved || d.x * d.x + d.y * d.y <= eng::Mathf::Epsilon) return eng::Vec2(0, 0);
    // Touch input is clamped to the range -1 to 1 below, while the mouse input further down is
    // only scaled and can ask for more than the maximum speed.
    const float k = swipeSpeed * FunMobileInputScale() * (kPi / 180) / DefaultFunMobileInputDeltaDivisor;
    return eng::Vec2(eng::Mathf::Clamp(d.x * k, -1.f, 1.f), eng::Mathf::Clamp(d.y * k, -1.f, 1.f));
  }
  if (!eng::Input::GetMouseButton(0)) return eng::Vec2(0, 0);
  const float s = FunDesktopInputScale();
  return eng::Vec2(eng::Input::GetAxis("Mouse X") * s, eng::Input::GetAxis("Mouse Y") * s);
}

float newrocketContrlr::UpdateFunVelocityAxis(float current, float target) const {
  // Speeding up uses the acceleration; slowing and reversing to an equal or lower speed use the
  // deceleration, as when going from 5 to -3.
  const float rate = std::fabs(target) > std::fabs(current) ? FunAcceleration() : FunDeceleration();
  const float step = rate * eng::Time::deltaTime();
  // Taking the target once it is within a step prevents overshoot. Otherwise, going from 2 to 5 at
  // rate 10 over 0.1 seconds gives 3.
  if (std::fabs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

void newrocketContrlr::UpdateFunControlMovement() {
  const float dt = eng::Time::deltaTime();
  // Input sets target velocities, and position and tilt both follow from the smoothed
  // _funVelocity, so the velocity is updated first.
  const eng::Vec2 v = GetFunControlInputVector();
  _funVelocity.x = UpdateFunVelocityAxis(_funVelocity.x, v.x * FunMaxSpeedX());
  _funVelocity.y = UpdateFunVelocityAxis(_funVelocity.y, v.y * FunMaxSpeedY());
  if (moveParent) {
    const eng::Vec3 p = moveParent->localPosition();
    // Sideways motion goes to moveParent within xMin and xMax, with its local y held at 0;
    // vertical motion is applied to rocketObj instead.
    moveParent->set_localPosition(eng::Vec3(eng::Mathf::Clamp(p.x + _funVelocity.x * dt, xMin, xMax), 0, p.z));
  }
  if (rocketObj) {
    const eng::Vec3 p = rocketObj->position();
    const float y = eng::Mathf::Clamp(p.y + _funVelocity.y * dt, _endPhaseBaseWorldY + FunYMinOffset(),
                                      _endPhaseBaseWorldY + FunYMaxOffset());
    rocketObj->set_position(eng::Vec3(p.x, y, p.z));
    // The level display follows the distance really covered after the clamp, so it does not drift
    // away while the stack is held at a height limit.
    const float moved = y - p.y;
    if (std::fabs(moved) > eng::Mathf::Epsilon && LevelDisplayObj) {
      eng::Transform* display = LevelDisplayObj->transform();
      display->set_position(display->position() + eng::Vec3(0, moved, 0));
    }
  }
  if (isAttackLevel) {
    // InverseValue has to come first, as the ring layout reads the _radiusValue it sets.
    InverseValue();
    AdjustBombPos(false, false);
  }
  UpdateFunControlTilt();
}

void newrocketContrlr::UpdateFunControlTilt() {
  if (activeRocketList.empty()) return;
  // A maximum near zero yields no tilt instead of a division by zero, and the clamp keeps excess
  // speed from tilting past the limits.
  auto norm = [](float v, float max) {
    return max > eng::Mathf::Epsilon ? eng::Mathf::Clamp(v / max, -1.f, 1.f) : 0.f;
  };
  const float nx = norm(_funVelocity.x, FunMaxSpeedX());
  const float ny = norm(_funVelocity.y, FunMaxSpeedY());
  float pitch = ny * FunTiltPitchMaxX();
  // At half the maximum sideways speed and a roll limit of 20, this gives -10 before any
  // inversion.
  float roll = -nx * FunTiltRollMaxZ();
  if (ShouldInvertFunControlPitchForCurrentLevel()) pitch = -pitch;
  if (ShouldInvertFunControlRollForCurrentLevel()) roll = -roll;
  const float t = eng::Mathf::Clamp01(FunTiltLerp() * eng::Time::deltaTime());
  const eng::Quat tilt = eng::Quat::Euler(pitch, 0, roll);
  for (const auto& r : activeRocketList) {
    meshRocket* rocket = r.get();
    if (!rocket) continue;
    // A bomb that joined after activation has no entry yet, so its present rotation becomes its
    // base here.
    CacheMeshRotation(rocket);
    eng::Quat base = rocket->transform()->localRotation();
    for (const auto& e : _meshBaseRotations)
      if (e.rocket.get() == rocket) base = e.rotation;
    eng::Transform* tr = rocket->transform();
    // The target is built from the stored base, not the current rotation, so tilt does not pile up
    // from frame to frame.
    tr->set_localRotation(eng::Quat::Slerp(tr->localRotation(), base * tilt, t));
  }
}

bool newrocketContrlr::ShouldInvertFunControlPitchForCurrentLevel() const { return rM && rM->l && rM->l->StartRocket; }

bool newrocketContrlr::ShouldInvertFunControlRollForCurrentLevel() const { return rM && rM->l && rM->l->StartRocket; }
