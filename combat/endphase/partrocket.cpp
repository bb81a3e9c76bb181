/*
 * Moves an object along a list of points at a steady speed, turning it towards the next point, and
 * reports to a target or a base screen once the last point is reached. MoveRocket starts a flight
 * by copying the path and resetting the index, Update advances it frame by frame, and Arrive ends
 * it. A missile of the end zone then goes back on the ready list and is reused, so the zone sets
 * its flags anew for each flight.
 */
#include "combat/endphase/partrocket.h"

#include "base/PlayerBase.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "combat/endphase/endPart.h"
#include "engine/core/GameObject.h"
#include "engine/math/space/Quat.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "run/gamemanager.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(partrocket, eng::Behaviour)
ENG_FIELDS(partrocket, movePoints, moveSpeed, pD, eP, endP, gM, isPlayerBase, pBase, startScale, FinalScale)

namespace {
constexpr float kNextPointDistance = 1.f;
constexpr float kLastPointDistance = 0.4f;
constexpr float kTurnTime = 0.1f;
}  // namespace

void partrocket::OnEnable() {
  // A missile takes the end zone's starting speed when it is first activated;
  // the camera stages change the speed of the missiles that exist then.
  if (speedTaken_ || isPlayerBase || !endP) return;
  speedTaken_ = true;
  moveSpeed = endP->startRocketSpeed;
}

void partrocket::MoveRocket(const std::vector<eng::Vec3>& points, eng::Transform* bomb, partsDestroyer* target) {
  if (!isPlayerBase) pD = target;
  // The path holds as many points as given; a shorter editor array grows.
  if (movePoints.size() < points.size()) movePoints.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) movePoints[i] = points[i];
  moveCount = 0;
  if (!movePoints.empty()) transform()->set_position(movePoints[0]);
  if (isPlayerBase) {
    transform()->set_localScale(startScale);
    eng::tw::Scale(transform(), FinalScale, 0.1f).SetLink(gameObject());
  } else if (bomb) {
    // On its first flight the missile takes the bomb model as a child and keeps it. On later
    // flights it already shows one, so the new bomb is just hidden.
    if (isFirst) {
      bomb->gameObject()->SetActive(false);
    } else {
      isFirst = true;
      bomb->SetParent(transform(), true);
      bomb->set_localRotation(eng::Quat::Euler(-90, 0, 0));
      if (endPart* end = endP.get(); end && bomb->childCount() > 0) end->SpawnRocektTrails(bomb->GetChild(0));
    }
  }
  if (!movePoints.empty()) currentTarget = movePoints[0];
  canmove = true;
  transform()->SetParent(nullptr, true);
}

void partrocket::Update() {
  if (!canmove) return;
  const int last = static_cast<int>(movePoints.size()) - 1;
  // Arrival comes in the frame after the last point is reached. An empty path has last = -1, so
  // the flight ends in its first Update.
  if (moveCount > last) {
    Arrive();
    return;
  }
  currentTarget = movePoints[static_cast<std::size_t>(moveCount)];
  transform()->set_position(
      eng::Vec3::MoveTowards(transform()->position(), currentTarget, moveSpeed * eng::Time::deltaTime()));
  distance = eng::Vec3::Distance(transform()->position(), currentTarget);
  // At most one point is ticked off per frame, and the last one needs a closer approach than those
  // before it.
  if (distance < (moveCount == last ? kLastPointDistance : kNextPointDistance)) ++moveCount;
  if (moveCount <= last) currentTarget = movePoints[static_cast<std::size_t>(moveCount)];
  eng::tw::Kill(this);
  eng::tw::LookAt(transform(), currentTarget, kTurnTime).SetTarget(this).SetLink(gameObject());
}

void partrocket::Arrive() {
  canmove = false;
  eng::tw::Kill(this);
  if (!isPlayerBase) {
    if (isMiss) {
      isMiss = false;
      if (partsDestroyer* target = pD.get()) target->RocketMiss(isLast);
    } else if (partsDestroyer* target = pD.get()) {
      target->DestroyParts(transform()->position(), isLast, idestroy);
    }
    endPart* end = endP.get();
    newrocketContrlr* stack = end ? end->rC.get() : nullptr;
    if (explosionParent* blasts = eP.get())
      blasts->PlayEndPhaseFx(transform()->position(), stack ? stack->selectedRocketNo : 0, true);
    // From here TakeMissile may hand this missile out again, so the target and the effects are
    // served first, while position and flags still belong to this flight.
    if (end) end->pRocket.push_back(this);
  } else if (PlayerBase* screen = pBase.get()) {
    gameObject()->SetActive(false);
    screen->BuildBase();
    return;
  }
  gameObject()->SetActive(false);
}
