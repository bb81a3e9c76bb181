/*
 * Start freezes the soldier's bodies and adds him to enemyManager's total; Update then walks a
 * roaming soldier between random points until he is dead. Bullets arrive through OnTriggerEnter
 * and blasts through BlastKill, and both throw the body, credit the kill and take him off the
 * total. The countAdded flag ties the two ends together, so the total drops at most once for a
 * soldier who was added.
 */
#include "combat/boss/enemies/enemyscript.h"

#include "combat/boss/AIManager.h"
#include "combat/boss/enemies/enemyManager.h"
#include "engine/math/random/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/audio/AudioManager.h"

ENG_COMPONENT(enemyscript, eng::Behaviour)
ENG_FIELDS(enemyscript, rb, anim, isRoaming, movePos, delayTimer, moveSpeed, mesh, aM, gunObj, DeadMat)
ENG_METHODS(enemyscript, Win, DisableObj)

void enemyscript::Start() {
  for (const auto& b : rb)
    if (b) b->isKinematic = true;
  if (isRoaming) {
    if (gunObj) gunObj->SetActive(false);
    if (anim) anim->SetBool("Run", true);
    delayTimer = 0;
  }
  aM = AIManager::Instance;
  if (aM && aM->eM) {
    aM->eM->totalEnemies += 1;
    countAdded = true;
  }
}

// With no points runPos stays as it is, and while it is null Update does not move the soldier.
void enemyscript::PickTarget() {
  if (movePos.empty()) return;
  runPos = movePos[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(movePos.size())))];
  delayTimer = eng::Random::Range(1.f, 4.1f);
}

void enemyscript::Update() {
  if (isDead || !isRoaming) return;
  const float dt = eng::Time::deltaTime();
  // A new point is picked when the timer runs out or the soldier arrives, whichever comes first.
  // The zero set in Start forces the first pick.
  if (delayTimer <= 0)
    PickTarget();
  else
    delayTimer -= dt;
  if (!runPos) return;
  const eng::Vec3 target = runPos->position();
  eng::Transform* t = transform();
  t->set_position(eng::Vec3::MoveTowards(t->position(), target, moveSpeed * dt));
  dis = eng::Vec3::Distance(t->position(), target);
  if (dis <= 0.1f) PickTarget();
  if (runPos) t->LookAt(runPos->position());
}

void enemyscript::OnTriggerEnter(eng::Collider* other) {
  if (!other || isDone || !other->gameObject()->CompareTag("bullet")) return;
  isDone = true;
  BulletKill(other->transform()->position());
  CountDown();
}

void enemyscript::CountDown() {
  if (!countAdded) return;
  countAdded = false;
  if (aM && aM->eM) aM->eM->totalEnemies -= 1;
}

void enemyscript::Throw(float impulse, float force, eng::Vec3 p, float radius) {
  // The animator goes off first, as it would otherwise keep posing the bones against the physics.
  if (anim) anim->set_enabled(false);
  for (const auto& b : rb) {
    if (!b) continue;
    b->isKinematic = false;
    b->AddForce(eng::Vec3::up * impulse, eng::ForceMode::Impulse);
    b->AddExplosionForce(force, p, radius);
  }
  if (mesh && DeadMat) mesh->set_material(DeadMat.get());
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayDie();
}

void enemyscript::CountKill() {
  if (!aM) return;
  aM->AddKillWholeCount(1);
  aM->ShowBonusBlastKill(1, transform()->position());
}

// Leaves the total to OnTriggerEnter, which calls CountDown right after; BlastKill makes that call
// itself.
void enemyscript::BulletKill(eng::Vec3 p) {
  Throw(10, 1000, p, 700);
  CountKill();
  isDead = true;
  Invoke("DisableObj", 3);
}

void enemyscript::BlastKill(eng::Vec3 p) {
  Throw(10, 100, p, 70);
  CountKill();
  isDead = true;
  Invoke("DisableObj", 3);
  CountDown();
}

void enemyscript::IsKinematic(bool yes, eng::Vec3 p) {
  if (yes) {
    for (const auto& b : rb)
      if (b) b->isKinematic = true;
    return;
  }
  if (anim) anim->set_enabled(false);
  moveSpeed = 0;
  // This path does not set isDead, so clearing isRoaming is what stops Update from turning the
  // thrown soldier towards his point.
  isRoaming = false;
  Throw(100, 500, p, 20);
}

void enemyscript::Win() {
  if (anim) {
    // The dance number is set before the trigger, so it is in place when the animator reacts.
    anim->SetInteger("danceno", eng::Random::Range(0, 3));
    anim->SetTrigger("dance");
  }
  transform()->set_localRotation(eng::Quat::identity);
}
