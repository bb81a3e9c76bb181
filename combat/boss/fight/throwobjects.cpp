/*
 * Moves a thrown object towards playerPos and settles how its flight ends. Boss::Throw supplies bS
 * and aM and enables the component; OnEnable then arms it and schedules the slowdown. Bullets wear
 * its health down until Explode charges the boss, while contact with the player goes to Kill,
 * except on the tutorial level. Both endings deactivate the object instead of destroying it.
 */
#include "combat/boss/fight/throwobjects.h"

#include "combat/boss/AIManager.h"
#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/fight/Boss.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"

ENG_COMPONENT(throwobjects, eng::Behaviour)
ENG_FIELDS(throwobjects, playerPos, speed, redSPeed, rotSpeed, health, bS, aM, sC, isRoket, pC)
ENG_METHODS(throwobjects, ReduceSpeed, Kill)

namespace {
// The level index whose boss fight is the gentle first one.
constexpr int kFirstBossLevel = 4;
}  // namespace

// Without a HUD the level counts as a normal one.
bool throwobjects::OnTutorialLevel() const {
  const IngameUI* ui = IngameUI::Instance.get();
  return ui && ui->levelNoPref == kFirstBossLevel;
}

void throwobjects::OnEnable() {
  // The first enable records the position in a separate marker object, which does not move with
  // the flight; later enables put the object back there.
  if (!isFirst) {
    isFirst = true;
    auto* marker = new eng::GameObject("StartPos");
    marker->transform()->set_position(transform()->position());
    startPos = marker->transform();
  } else if (startPos) {
    transform()->set_position(startPos->position());
  }
  canHit = true;
  Invoke("ReduceSpeed", 1);
}

void throwobjects::ReduceSpeed() {
  if (OnTutorialLevel()) {
    // The tutorial level overrides both speeds, so the object crawls at 2 instead of dropping to
    // redSPeed.
    speed = 2;
    redSPeed = 2;
  } else {
    speed = redSPeed;
  }
}

void throwobjects::Update() {
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = transform();
  // MoveTowards does not overshoot the target. At speed 15 and a frame of 0.02 seconds, the step
  // is 0.3 units.
  if (playerPos) t->set_position(eng::Vec3::MoveTowards(t->position(), playerPos->position(), speed * dt));
  if (isRoket) {
    if (playerPos) t->LookAt(playerPos->position());
  } else {
    t->Rotate(eng::Vec3::forward, rotSpeed * dt, eng::Space::Self);
  }
}

// hurtsBoss is true only when bullets brought the object down; Kill passes false, so hitting the
// plane costs the boss nothing.
void throwobjects::Explode(eng::Vec3 at, bool hurtsBoss) {
  if (hurtsBoss && bS) bS->ReduceHealth(ShotDownDamage);
  AIManager* ai = aM ? aM.get() : AIManager::Instance.get();
  if (ai) ai->PlayBlast(at);
  gamemanager* gm = gamemanager::Instance.get();
  if (gm) {
    gm->BlastSlowMo();
    if (bS) gm->Shake(bS->transform()->position());
  }
  if (ai) ai->ShowBossKill(at, ShotDownDamage);
  gameObject()->SetActive(false);
}

void throwobjects::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  if (go->CompareTag("bullet")) {
    if (!canHit) return;
    // Health is tested before it is lowered: with the default 5, five bullets bring it to 0 and
    // the sixth sets off the explosion.
    if (health > 0) {
      AIManager* ai = aM ? aM.get() : AIManager::Instance.get();
      if (ai) ai->PlayHit(other->transform()->position(), 0);
      health -= 1;
      return;
    }
    Explode(other->transform()->position(), true);
    return;
  }
  if (!go->CompareTag("Player") || isDone) return;
  // Set before the outcome is chosen, so that a second player collider cannot make the same object
  // hit twice.
  isDone = true;
  if (OnTutorialLevel()) {
    gameObject()->SetActive(false);
    return;
  }
  Kill();
  gamemanager* gm = gamemanager::Instance.get();
  planeCntrlr* plane = pC ? pC.get() : (gm ? gm->pC.get() : nullptr);
  if (plane && plane->bossFightRotateAnim) plane->bossFightRotateAnim->set_enabled(false);
}

void throwobjects::Kill() {
  gamemanager* gm = gamemanager::Instance.get();
  ShooterCntrl* shooter = sC ? sC.get() : (gm ? gm->sC.get() : nullptr);
  // The result of ReduceBossPlane decides the ending: true hurts the plane for 100 and goes
  // through Explode with its slow motion, false gives just a blast and a shake.
  if (shooter && shooter->ReduceBossPlane()) {
    planeCntrlr* plane = pC ? pC.get() : (gm ? gm->pC.get() : nullptr);
    shooter->Hurt(100, plane ? plane->gameObject() : nullptr);
    Explode(transform()->position(), false);
    return;
  }
  AIManager* ai = aM ? aM.get() : AIManager::Instance.get();
  if (ai) ai->PlayBlast(transform()->position());
  if (gm && bS) gm->Shake(bS->transform()->position());
  gameObject()->SetActive(false);
}
