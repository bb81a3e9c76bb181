// The end zone's firing: the probe that waits for the stack to cross the
// target under fire, the clock of the volley, one missile per step with the
// power it takes from the stack, and the missiles' arcs.
#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/endphase/config/EndPhaseShooterConfig.h"
#include "combat/endphase/destroyer/TargetHit.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "combat/endphase/endPart.h"
#include "combat/endphase/partrocket.h"
#include "combat/gun/CriticalHit.h"
#include "engine/core/Debug.h"
#include "engine/math/random/Random.h"
#include "engine/math/space/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBrakeRate = 40;  // units per second
}  // namespace

// ---- firing ------------------------------------------------------------------

void endPart::StartShoot() {
  // With the timer at zero the first volley step runs in the next pass of Update, or in the same
  // pass when ShootProbe made the call, since the probe comes before the clock there. Clearing the
  // fallback flag stops the probe.
  canShoot = true;
  _fireTimer = 0;
  _awaitingShootFallback = false;
  // The camera catches up at most once, for a row resumed at a target with saved health. The flag
  // drops before the routine starts, so the StartShoot of the next target does not start it again.
  if (isFirstChangeLastLevel && LastBuildingHealth > 0 && LastLevelIndex > 0) {
    isFirstChangeLastLevel = false;
    StartCoroutine(CatchUp());
  }
}

eng::Routine endPart::CatchUp() {
  co_await eng::Wait{0.3f};
  ChangeEndCam(true);
}

void endPart::Update() {
  if (!canShoot && _awaitingShootFallback) ShootProbe();
  if (canShoot) {
    _fireTimer -= eng::Time::deltaTime();
    if (_fireTimer <= 0) {
      VolleyStep();
      // The timer is set, not added to, so a frame fires at most one missile and overshot time is
      // dropped: at an interval of 0.1 s, a frame of 0.25 s still gives one missile. Without a
      // config there is a step in each frame.
      _fireTimer = _shooterConfig ? _shooterConfig->FireInterval() : 0.f;
    }
  }
  if (stopRockets) {
    newrocketContrlr* stack = rC.get();
    if (rocketSpeed > 0) {
      rocketSpeed -= kBrakeRate * eng::Time::deltaTime();
      if (stack) stack->moveSpeed = rocketSpeed;
    } else {
      stopRockets = false;
      if (stack) {
        stack->moveSpeed = 0;
        if (stack->LevelDisplayObj) stack->LevelDisplayObj->SetActive(false);
        stack->stopMovement = true;
      }
      StopWind();
    }
  }
}

void endPart::ShootProbe() {
  partsDestroyer* target = currentBuilding.get();
  newrocketContrlr* stack = rC.get();
  if (!target || !stack) return;
  if (!target->gameObject()->activeInHierarchy()) {
    // A hidden target discards the stored position. Otherwise the first segment after it appears
    // would start at an old place and could count as a crossing.
    _hasPreviousShootProbePos = false;
    return;
  }
  const eng::Collider* endCollider = stack->playerEndCollider.get();
  const eng::Vec3 probe = endCollider ? endCollider->bounds().center : stack->transform()->position();
  // Two positions are needed, so the first call just records one. Testing the whole step catches a
  // fast stack that jumps over a thin target between two frames.
  if (_hasPreviousShootProbePos &&
      (SegmentCrosses(_previousShootProbePos, probe, target->boxColls.get(), target->transform()->position()) ||
       HasPassed(_previousShootProbePos, probe, target->boxColls.get(), target->transform()->position()))) {
    _previousShootProbePos = probe;
    StartShoot();
    return;
  }
  _previousShootProbePos = probe;
  _hasPreviousShootProbePos = true;
}

bool endPart::SegmentCrosses(eng::Vec3 a, eng::Vec3 b, const eng::Collider* collider, eng::Vec3 fallbackCenter) {
  const eng::Vec3 d = b - a;
  const float length = d.magnitude();
  if (length <= std::numeric_limits<float>::epsilon()) return false;
  if (collider && collider->enabled()) {
    eng::RaycastHit hit;
    if (collider->Raycast(eng::Ray(a, d), hit, length + 0.25f)) return true;
  }
  const eng::Bounds box =
      collider ? collider->bounds() : eng::Bounds::FromCenterSize(fallbackCenter, eng::Vec3(2, 2, 2));
  return SegmentCrossesBounds(a, b, box);
}

bool endPart::HasPassed(eng::Vec3 a, eng::Vec3 b, const eng::Collider* collider, eng::Vec3 fallbackCenter) {
  const eng::Vec3 d = b - a;
  if (d.magnitude() <= std::numeric_limits<float>::epsilon()) return false;
  const eng::Bounds box =
      collider ? collider->bounds() : eng::Bounds::FromCenterSize(fallbackCenter, eng::Vec3(2, 2, 2));
  // The stack is past when the start of the step lies farther beyond the centre, along the motion,
  // than the box's half diagonal. For the fallback box that is about 1.73: a start 2 units beyond
  // has passed, one 1.5 units beyond has not.
  return eng::Vec3::Dot(a - box.center, d.normalized()) > box.extents.magnitude();
}

bool endPart::SegmentCrossesBounds(eng::Vec3 a, eng::Vec3 b, const eng::Bounds& box) {
  const eng::Vec3 mn = box.min(), mx = box.max();
  const float start[3] = {a.x, a.y, a.z};
  const float extent[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float lo[3] = {mn.x, mn.y, mn.z};
  const float hi[3] = {mx.x, mx.y, mx.z};
  // tMin and tMax bound the share of the segment that is inside the box on the axes done so far.
  // Going from z 0 to z 4 with a box from 3 to 5, the z axis gives 0.75 to 1.25, cut to 0.75 to 1;
  // x and y must leave some of that for a crossing.
  float tMin = 0, tMax = 1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(extent[axis]) < 0.0001f) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - start[axis]) / extent[axis];
    float t2 = (hi[axis] - start[axis]) / extent[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

void endPart::RecomputeRocketPower() {
  const newrocketContrlr* stack = rC.get();
  if (!stack || stack->activeRocketList.empty()) return;
  rocketPower = TargetHit::MissilePower(stack->powerLevel, static_cast<int>(stack->activeRocketList.size()));
}

void endPart::StackLoses(int power) {
  // A target booked below 0 by a critical hit costs nothing more: the stack
  // never regains power from an overkill.
  if (newrocketContrlr* stack = rC.get()) stack->ReducePower(std::max(power, 0));
}

// Ready missiles are used oldest first, and entries whose object is gone are dropped. With none
// left a new one is made; partrocket::Arrive later puts it in pRocket for the next shots.
partrocket* endPart::TakeMissile() {
  while (!pRocket.empty()) {
    partrocket* missile = pRocket.front().get();
    pRocket.erase(pRocket.begin());
    if (missile) return missile;
  }
  if (!pRocketPrefab) {
    eng::Debug::LogWarning("endPart.pRocketPrefab: no missile template; the volley stops", this);
    return nullptr;
  }
  partrocket* missile = eng::Object::Instantiate(pRocketPrefab.get(), transform(), true);
  if (!missile) return nullptr;
  // endP is filled in before the activation below, because partrocket::OnEnable takes the starting
  // speed from it.
  if (!missile->endP) missile->endP = this;
  if (!missile->eP) missile->eP = exP;
  missile->gameObject()->SetActive(true);
  storedpRocket.emplace_back(missile);
  return missile;
}

void endPart::VolleyStep() {
  newrocketContrlr* stack = rC.get();
  partsDestroyer* target = currentBuilding.get();
  if (!stack || stack->activeRocketList.empty() || endBuildings.empty() || !target) {
    StopAtEndOfRow();
    return;
  }
  // Both values are kept from before the shot: ShootMissile lowers totalHealth, while the price
  // and the move to the next target are worked out from the health the missile met.
  const int H = target->totalHealth;
  const int P = rocketPower;
  if (TargetHit::SkipsSpentTarget(H, P, target->isHit)) {
    StackLoses(TargetHit::PowerTaken(H, P));
    canShoot = false;
    RecomputeRocketPower();
    SetBuildings(false);
    return;
  }
  meshRocket* bomb = stack->activeRocketList.front().get();
  if (!bomb) {
    stack->activeRocketList.erase(stack->activeRocketList.begin());
    return;
  }
  partrocket* missile = TakeMissile();
  if (!missile) {
    StopAtEndOfRow();
    return;
  }
  missile->isLast = false;
  if (stack->rocketAccuracy < 0) {
    LaunchMiss(missile, bomb);
    stack->activeRocketList.erase(stack->activeRocketList.begin());
    if (!stack->activeRocketList.empty())
      StackLoses(P);
    else
      LastBomb(missile);
    return;
  }
  ShootMissile(missile, bomb, target->RandomPos());
  stack->activeRocketList.erase(stack->activeRocketList.begin());
  if (stack->activeRocketList.empty()) {
    LastBomb(missile);
    return;
  }
  StackLoses(TargetHit::PowerTaken(H, P));
  if (TargetHit::MovesOnAfterMissile(H, P)) {
    canShoot = false;
    // The power is shared out again with this bomb off the list and its price paid, so the new
    // figure counts what is left for the next target.
    RecomputeRocketPower();
    SetBuildings(false);
  }
}

void endPart::LaunchMiss(partrocket* missile, meshRocket* bomb) {
  partsDestroyer* target = currentBuilding.get();
  missile->isMiss = true;
  missile->idestroy = false;
  BuildArc(bomb->transform()->position(), target->RandomMissPos());
  missile->gameObject()->SetActive(true);
  missile->MoveRocket(points, bomb->transform(), target);
}

void endPart::ShootMissile(partrocket* missile, meshRocket* bomb, eng::Vec3 aim) {
  partsDestroyer* target = currentBuilding.get();
  newrocketContrlr* stack = rC.get();
  const int roll = eng::Random::Range(0, 100);
  BuildArc(bomb->transform()->position(), aim);
  missile->isMiss = false;
  missile->gameObject()->SetActive(true);
  missile->MoveRocket(points, bomb->transform(), target);
  const int P = rocketPower;
  const bool critical = stack && CriticalHit::IsCritical(stack->rocketCriticalHit, roll);
  // Damage is booked at launch, so the next volley step sees the lowered health while the missile
  // is still in the air. idestroy has to come after it, as it is judged from that lowered health.
  target->ReduceHealth(TargetHit::MissileDamage(P, critical), critical);
  missile->idestroy = TargetHit::LandsDestroyed(target->totalHealth, P);
}

void endPart::LastBomb(partrocket* missile) {
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  StackLoses(stack->powerLevel);
  rocketSpeed = stack->moveSpeed;
  stopRockets = true;
  // The missile is already flying, but isLast is read on arrival, so setting it here is in time.
  missile->isLast = true;
  stack->OnBombDropPhaseCompleted();
}

void endPart::BuildArc(eng::Vec3 start, eng::Vec3 end) {
  const bool wasRight = isRight;
  isRight = !isRight;
  width = eng::Random::Range(1.f, wasRight ? trajectoryWidth.x : trajectoryWidth.y);
  height = eng::Random::Range(trajectoryHeight.x, trajectoryHeight.y);
  // One buffer serves all arcs. MoveRocket copies it, so building the next arc leaves missiles in
  // flight on their own paths.
  if (points.size() < static_cast<std::size_t>(kPathPoints)) points.resize(kPathPoints);
  for (int i = 0; i < kPathPoints; ++i) {
    // t runs from 0 to 0.95, so the last point lies just short of end. At i = 10 the bend is 1 and
    // the full width and height apply; at i = 19 it is about 0.16.
    const float t = static_cast<float>(i) / kPathPoints;
    const float bend = std::sin(kPi * t);
    eng::Vec3 p = start + (end - start) * t;
    p.x += bend * width;
    p.y += bend * height;
    points[static_cast<std::size_t>(i)] = p;
  }
}
