/*
 * Runs a pooled bullet from placement to its end. Enabling or placing it records the current
 * contact step, FixedUpdate moves it once that count has changed, and OnTriggerEnter decides by
 * tag what ends it. Gun and multiplier bullets end through DisableBullet, which hands them back to
 * their owner, while boss-level bullets are just deactivated. The flags returned_ and isShoot
 * guard against handling one flight twice and are cleared for the next.
 */
#include "combat/gun/bullet.h"

#include <string>

#include "combat/boss/AIManager.h"
#include "combat/gun/bulletMultiplier.h"
#include "combat/gun/planegunmanager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(bullet, eng::Behaviour)
ENG_FIELDS(bullet, moveSpeed, bulletdamage, bulletNo, bulletPart, tR, isPlaneGunBullet, isMultiBullet, bM, planegM,
           isRocketEnemy, isMissile, isShoot, isReuse)
ENG_METHODS(bullet, DisableBullet, HitAddons, Explode, ResetTrail, SetBullet)

void bullet::OnEnable() {
  returned_ = false;
  placedAtStep_ = eng::PhysicsWorld::Get().stepCount();
  // A multiplier bullet borrows its multiplier's gun, because HitAddons and Explode play their
  // effects through planegM.
  if (isMultiBullet && !planegM && bM) planegM = bM->planeGm.get();
  if (isRocketEnemy) return;
  if (bulletPart) bulletPart->Play();
  if (eng::TrailRenderer* trail = tR.get()) {
    trail->Clear();
    trail->time = 0.06f;
  }
}

void bullet::OnDisable() {
  if (bulletPart) bulletPart->Stop();
  if (eng::TrailRenderer* trail = tR.get()) {
    trail->Clear();
    trail->time = 0;
  }
  isShoot = false;
}

void bullet::FixedUpdate() {
  // Contacts are tested over the path moved since the last contact step, so
  // a bullet waits where it was placed until one contact step has seen it
  // there; otherwise its first move would jump unseen past a near target.
  if (eng::PhysicsWorld::Get().stepCount() == placedAtStep_) return;
  eng::Transform* t = transform();
  // At a speed of 90 and a step of 0.02 s, for example, this moves 1.8 units.
  t->set_position(t->position() + t->forward() * (moveSpeed * eng::Time::fixedDeltaTime()));
}

void bullet::ShowModel(int childNo) {
  eng::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    eng::GameObject* child = t->GetChild(i)->gameObject();
    // The effects under the bullet stay as they are; only models switch.
    if (bulletPart && child == bulletPart->gameObject()) continue;
    if (tR && child == tR->gameObject()) continue;
    // A number that matches no child hides every model.
    child->SetActive(i == childNo);
  }
}

void bullet::SetPlaneBullet(int bNo, eng::Vec3 spawnAt) {
  // Later calls skip this block, so a reused bullet keeps its first model even if bNo differs.
  if (!isReuse) {
    ShowModel(bNo);
    isReuse = true;
    transform()->SetParent(nullptr, true);
  }
  transform()->set_position(spawnAt);
  // Recorded again because the bullet may have been enabled elsewhere; the wait must count from
  // the new place.
  placedAtStep_ = eng::PhysicsWorld::Get().stepCount();
  // Clearing after the move keeps the trail from stretching back to the old position.
  ResetTrail();
}

void bullet::SetBullet() { ShowModel(bulletNo); }

void bullet::ResetTrail() {
  if (eng::TrailRenderer* trail = tR.get()) {
    trail->Clear();
    trail->set_enabled(true);
  }
}

void bullet::DisableBullet() {
  gameObject()->SetActive(false);
  // A second call in the same flight stops here, so the bullet cannot enter its pool twice;
  // OnEnable rearms this.
  if (returned_) return;
  returned_ = true;
  // Tested first, since a multiplier bullet can also hold planegM and must not go to the gun's
  // pool.
  if (isMultiBullet) {
    if (bulletMultiplier* m = bM.get()) m->RestoreBullet(this);
  } else if (planegunmanager* gun = planegM.get()) {
    gun->RestoreBullets(this);
  }
}

void bullet::HitAddons() {
  if (planegunmanager* gun = planegM.get()) gun->PlayHitParticle(transform()->position());
  DisableBullet();
}

void bullet::Explode() {
  if (planegunmanager* gun = planegM.get()) gun->PlayExplodeParticle(transform()->position());
  DisableBullet();
}

void bullet::OnTriggerEnter(eng::Collider* other) {
  // One step can report several contacts; once the first has deactivated the bullet, the rest are
  // ignored.
  if (!other || !gameObject()->activeSelf()) return;
  eng::GameObject* go = other->gameObject();
  if (!isPlaneGunBullet) {
    // A boss-level bullet: its targets take the hit themselves; debris,
    // the ground and drop zones end it here, once.
    if (isShoot) return;
    const eng::Vec3 at = transform()->position();
    if (go->CompareTag("pieces")) {
      isShoot = true;
      const auto near = eng::Physics::OverlapSphere(at, 0.5f);
      eng::Debug::Log("Count is : " + std::to_string(near.size()));
      for (eng::Collider* c : near) {
        eng::Rigidbody* body = c->gameObject()->CompareTag("pieces") ? c->attachedRigidbody() : nullptr;
        if (!body) continue;
        // A kinematic body ignores forces, so it is released before the push.
        body->isKinematic = false;
        body->AddExplosionForce(70, at, 100);
      }
      if (AIManager* ai = AIManager::Instance.get()) ai->PlayHit(at, 1);
      gameObject()->SetActive(false);
    } else if (go->CompareTag("Ground")) {
      gameObject()->SetActive(false);
    } else if (go->CompareTag("drop")) {
      isShoot = true;
      if (AIManager* ai = AIManager::Instance.get()) ai->PlayHit(at, 0);
      gameObject()->SetActive(false);
    }
    return;
  }
  if (go->CompareTag(isMultiBullet ? "multiBlocker" : "RangeBlocker")) {
    DisableBullet();
    return;
  }
  if (go->CompareTag("Drones") || go->CompareTag("Rocket") || go->CompareTag("shootablerings")) {
    DisableBullet();
    return;
  }
  if (go->CompareTag("addons")) {
    HitAddons();
    return;
  }
  // Multiplier bullets fly on through a multiplier; only the gun's own bullets end there.
  if (go->CompareTag("multiplier") && !isMultiBullet) DisableBullet();
}
