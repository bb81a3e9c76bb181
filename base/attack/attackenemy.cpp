/*
 * Moves a roaming soldier around a closed loop of points and turns it into a ragdoll on Dead.
 * Start picks the first target, Update walks to it and picks the next, and Dead clears isRoaming,
 * which stops Update.
 */
#include "base/attack/attackenemy.h"

#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(attackenemy, eng::Behaviour)
ENG_FIELDS(attackenemy, enemyAnim, isRoaming, movePoints, moveNo, moveSpeed, rbs)

eng::Transform* attackenemy::Point() const {
  if (moveNo < 0 || moveNo >= static_cast<int>(movePoints.size())) return nullptr;
  return movePoints[static_cast<std::size_t>(moveNo)].get();
}

void attackenemy::Start() {
  if (!isRoaming) return;
  if (enemyAnim) enemyAnim->SetBool("walk", true);
  target = Point();
  if (target) transform()->LookAt(target.get());
}

void attackenemy::Update() {
  if (!isRoaming || !target) return;
  const eng::Vec3 here = transform()->position();
  const eng::Vec3 there = target->position();
  dis = eng::Vec3::Distance(here, there);
  if (dis <= kArrived) {
    // Wraps round to the first point: with 3 points, 2 is followed by 0. An empty list gives 0,
    // avoiding a division by zero.
    moveNo = movePoints.empty() ? 0 : (moveNo + 1) % static_cast<int>(movePoints.size());
    target = Point();
    if (target) transform()->LookAt(target.get());
    return;
  }
  transform()->set_position(eng::Vec3::MoveTowards(here, there, moveSpeed * eng::Time::deltaTime()));
}

void attackenemy::Dead(eng::Vec3 position) {
  isRoaming = false;
  // The animator is switched off so that it no longer poses the bones the physics is about to
  // move.
  if (enemyAnim) enemyAnim->set_enabled(false);
  for (const eng::Ref<eng::Rigidbody>& ref : rbs) {
    eng::Rigidbody* body = ref.get();
    if (!body) continue;
    // Must come before the forces, which have no effect on a kinematic body.
    body->isKinematic = false;
    body->AddExplosionForce(kBlastForce, position, kBlastRadius);
    body->AddForce(eng::Vec3::up * kUpwardImpulse, eng::ForceMode::Impulse);
  }
}
