/*
 * Runs a rocket obstacle in one of two modes, chosen by isPlane in Start. In the launching mode
 * Update watches the distance to playerTransform and hands over once to ReleaseRocket, whose tween
 * flies the rocket away and destroys it at the end. In the homing mode Update steers at the camera
 * each frame, and OnTriggerEnter feeds bullet hits to Damage until the health is used up. Touching
 * garbage ends the rocket in both modes.
 */
#include "run/obstacles/rocketObs.h"

#include <string>

#include "combat/gun/planegunmanager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "progression/economy/EconomyManager.h"
#include "run/hud/IngameUI.h"
#include "run/level/ringsParent.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(rocketObs, eng::Behaviour)
ENG_FIELDS(rocketObs, isPlane, checkDistance, Dis, playerTransform, moveFront, moveTime, isDone, moveSpeed, FirePart,
           tr, mainCam, canmove, health, planeGm, rP)
ENG_METHODS(rocketObs, ReleaseRocket, DestroyRocket)

void rocketObs::Start() {
  // Both variants take the gun singleton when the scene did not set one, so
  // a homing rocket always has the gun's hit and explosion effects.
  if (!planeGm) planeGm = planegunmanager::Instance.get();
  if (!isPlane) {
    // Without a HUD or its rC, playerTransform keeps the value it had; while that is null, Update
    // skips the distance check.
    if (IngameUI* hud = IngameUI::Instance.get(); hud && hud->rC) playerTransform = hud->rC->transform();
    return;
  }
  if (FirePart) FirePart->SetActive(true);
  // Off its parent, the rocket is no longer carried along by the row, so Update alone decides its
  // path.
  transform()->SetParent(nullptr, true);
  if (tr) tr->set_enabled(true);
  if (eng::Camera* cam = eng::Camera::main()) mainCam = cam->transform();
  canmove = true;
}

void rocketObs::Update() {
  if (isPlane) {
    if (!canmove || !mainCam) return;
    eng::Transform* t = transform();
    const eng::Vec3 target = mainCam->position();
    // MoveTowards stops at the target instead of overshooting: at speed 3 a 0.02 s frame moves at
    // most 0.06 units.
    t->set_position(eng::Vec3::MoveTowards(t->position(), target, moveSpeed * eng::Time::deltaTime()));
    t->LookAt(target);
    return;
  }
  if (!checkDistance || !playerTransform) return;
  Dis = eng::Vec3::Distance(transform()->position(), playerTransform->position());
  if (Dis <= 120) {
    // Cleared before the release, so the next frame cannot start a second flight.
    checkDistance = false;
    ReleaseRocket();
  }
}

void rocketObs::ShowIncomingPanel(bool on) {
  if (IngameUI* hud = IngameUI::Instance.get()) hud->Rocket(on);
}

void rocketObs::StackEffects(bool shotDown, eng::Vec3 at) {
  IngameUI* hud = IngameUI::Instance.get();
  newrocketContrlr* stack = hud ? hud->rC.get() : nullptr;
  if (!stack) return;
  if (shotDown)
    stack->KillBreakParticle(0, at);
  else
    stack->DestroyRocket(at);
}

void rocketObs::ReleaseRocket() {
  eng::Transform* t = transform();
  t->SetParent(nullptr, true);
  isDone = false;
  ShowIncomingPanel(true);
  const eng::Vec3 p = t->position();
  eng::tw::Tween* move;
  if (moveFront) {
    eng::Debug::Log("MoveFront");
    // From z 300 the rocket ends at z 180, after 3 s with the default moveTime.
    move = &eng::tw::MoveZ(t, p.z - 120, moveTime);
  } else {
    move = &eng::tw::MoveY(t, p.y + 120, moveTime);
  }
  // Linked to the rocket: once it is destroyed neither the flight nor its end
  // runs.
  eng::Ref<rocketObs> self = this;
  move->SetLink(gameObject()).OnComplete([self] {
    if (!self) return;
    self->ShowIncomingPanel(false);
    eng::Object::Destroy(self->gameObject());
  });
}

void rocketObs::DestroyRocket() {
  _skill.Clear(gameObject());
  CancelInvoke();
  eng::Object::Destroy(gameObject());
}

bool rocketObs::Damage(int v) {
  health -= static_cast<float>(v);
  // With the default health of 1 a single bullet leaves 0 and ends the rocket; with 3, the first
  // two hits return false.
  if (health > 0) return false;
  const eng::Vec3 at = transform()->position();
  _skill.Destroyed(gameObject(), ObstacleKind::Rocket);
  StackEffects(false, at);
  if (IngameUI* hud = IngameUI::Instance.get())
    if (EconomyManager* economy = hud->eM.get()) economy->AddObsMoney(5, at);
  gameObject()->SetActive(false);
  gameObject()->set_tag("Untagged");
  return true;
}

void rocketObs::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  if (go->tag().find("garbage") != std::string::npos) {
    eng::Debug::Log("Garbage");
    _skill.Clear(gameObject());
    ShowIncomingPanel(false);
    eng::Object::Destroy(gameObject());
    return;
  }
  // Start sets canmove for the homing variant alone, which is what makes the launching one ignore
  // bullets. After a kill, isDone turns away further bullets.
  if (!canmove || isDone || (!go->CompareTag("bullet") && !go->CompareTag("multibullet"))) return;
  const eng::Vec3 at = transform()->position();
  if (Damage(1)) {
    isDone = true;
    StackEffects(true, at);
    if (planeGm) planeGm->PlayExplodeParticle(at);
  } else if (planeGm) {
    planeGm->PlayHitParticle(at);
  }
}
