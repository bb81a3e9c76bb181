/*
 * A bullet sets off one explosion, which passes the blast on to nearby colliders by their tag,
 * plays the effects and then throws out the barrel's own pieces. Disabling the object puts the
 * intact model back and clears isDone, so the same barrel can explode again once it is enabled.
 */
#include "combat/boss/enemies/barrel.h"

#include "combat/boss/AIManager.h"
#include "combat/boss/enemies/AIBuilding.h"
#include "combat/boss/enemies/enemyscript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "run/gamemanager.h"

ENG_COMPONENT(barrel, eng::Behaviour)
ENG_FIELDS(barrel, aM, DeactiveObj, gM, rbs)
ENG_METHODS(barrel, RocketBreak)

void barrel::OnTriggerEnter(eng::Collider* other) {
  if (!other || isDone || !other->gameObject()->CompareTag("bullet")) return;
  // Set before the blast so that a second bullet cannot set it off again.
  isDone = true;
  Explode();
}

void barrel::Explode() {
  const eng::Vec3 at = transform()->position();
  for (eng::Collider* c : eng::Physics::OverlapSphere(at, BlastRadius)) {
    eng::GameObject* go = c->gameObject();
    if (go->CompareTag("Buildings")) {
      if (AIBuilding* b = go->GetComponentInParent<AIBuilding>()) b->EnablePieces(at);
    } else if (go->CompareTag("zoom")) {
      if (enemyscript* s = go->GetComponentInParent<enemyscript>()) s->BlastKill(at);
    } else if (go->CompareTag("pieces")) {
      if (eng::Rigidbody* body = c->attachedRigidbody()) {
        // A kinematic body ignores forces, so this has to come before the push.
        body->isKinematic = false;
        body->AddExplosionForce(500, at, 200);
      }
    }
  }
  AIManager* ai = aM ? aM.get() : AIManager::Instance.get();
  if (ai) ai->PlayRocketHit(at);
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm) gm->Shake(at);
  if (DeactiveObj) DeactiveObj->SetActive(false);
  for (const auto& piece : rbs) {
    if (!piece) continue;
    // After an earlier explosion the pieces lie where they were thrown, so they are brought back
    // to their parent's origin first. The first explosion keeps their authored layout.
    if (isBroken) piece->transform()->set_localPosition(eng::Vec3::zero);
    piece->gameObject()->SetActive(true);
    piece->isKinematic = false;
    piece->AddExplosionForce(500, at, 200);
  }
  isBroken = true;
}

// isBroken stays set here, since the next explosion needs it to know that the pieces have moved.
void barrel::OnDisable() {
  for (const auto& piece : rbs) {
    if (!piece) continue;
    piece->gameObject()->SetActive(false);
    piece->isKinematic = true;
  }
  if (DeactiveObj) DeactiveObj->SetActive(true);
  isDone = false;
}
