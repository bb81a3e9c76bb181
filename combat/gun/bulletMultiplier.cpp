/*
 * Turns each bullet that hits the trigger into one more bullet, until contact with the player
 * shuts the trigger off. OnTriggerEnter routes the contact and Shoot takes a bullet from this
 * object's own pool, or clones one when the pool is dry. RestoreBullet refills that pool.
 */
#include "combat/gun/bulletMultiplier.h"

#include <algorithm>

#include "combat/gun/bullet.h"
#include "combat/gun/planegunmanager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"

ENG_COMPONENT(bulletMultiplier, eng::Behaviour)
ENG_FIELDS(bulletMultiplier, availableBullets, spawnBullets, bulletParent, planeGm, muzzlePart, isDOne, isFirst,
           isShake)
ENG_METHODS(bulletMultiplier, Shoot)

void bulletMultiplier::OnTriggerEnter(eng::Collider* other) {
  if (!other || isDOne) return;
  eng::GameObject* go = other->gameObject();
  if (go->CompareTag("bullet")) {
    if (!isFirst && bulletParent) {
      isFirst = true;
      // Detached with its world pose kept, so the punch, the shrink and the final deactivation of
      // this object don't reach bullets parented to the spawn point.
      bulletParent->SetParent(nullptr, true);
    }
    Shoot();
    return;
  }
  if (go->CompareTag("Player")) {
    isDOne = true;
    eng::Ref<eng::GameObject> self = gameObject();
    eng::tw::Scale(transform(), eng::Vec3::zero, 0.5f)
        .SetEase(eng::tw::Ease::OutBack)
        .SetLink(gameObject())
        .OnComplete([self] {
          if (self) self->SetActive(false);
        });
  }
}

void bulletMultiplier::Shoot() {
  bullet* b = nullptr;
  // Empty references are dropped on the way to the first usable bullet.
  while (!b && !availableBullets.empty()) {
    b = availableBullets.front().get();
    availableBullets.erase(availableBullets.begin());
  }
  if (!b) {
    if (!spawnBullets || !bulletParent) return;
    b = eng::Object::Instantiate(spawnBullets.get(), bulletParent.get());
    if (!b) return;
  }
  b->isMultiBullet = true;
  b->bM = this;
  if (!b->planegM) b->planegM = planeGm.get();
  if (bulletParent) {
    b->transform()->SetParent(bulletParent.get(), false);
    b->transform()->set_localPosition(eng::Vec3::zero);
  }
  b->gameObject()->SetActive(true);
  if (!isShake) {
    isShake = true;
    eng::Ref<bulletMultiplier> self = this;
    eng::tw::PunchScale(transform(), eng::Vec3(0.1f, 0.1f, 0.1f), 0.3f, 10, 1).SetLink(gameObject()).OnComplete([self] {
      if (self) self->isShake = false;
    });
  }
  if (muzzlePart) muzzlePart->Play();
}

void bulletMultiplier::RestoreBullet(bullet* b) {
  // A bullet listed twice would be handed to two shots at once.
  if (!b || std::any_of(availableBullets.begin(), availableBullets.end(),
                        [b](const eng::Ref<bullet>& r) { return r.get() == b; }))
    return;
  availableBullets.emplace_back(b);
}
