/*
 * Each frame while active, queries the colliders in a sphere round this object and sorts the hits:
 * tagged obstacles go to ClearObject, other colliders under a ringsParent to ClearRow. Both record
 * the transform in _cleared, disable colliders and end in ShrinkAway, so an object met again on a
 * later frame is not tweened twice.
 */
#include "run/stack/BombDropObstacleClearer.h"

#include <span>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "run/level/ringsParent.h"

ENG_COMPONENT(BombDropObstacleClearer, eng::Behaviour)
ENG_FIELDS(BombDropObstacleClearer, _radius, _scaleDuration)
ENG_METHODS(BombDropObstacleClearer, Activate, Deactivate)

void BombDropObstacleClearer::Activate() {
  _active = true;
  _cleared.clear();
}

void BombDropObstacleClearer::Deactivate() {
  _active = false;
  _cleared.clear();
}

void BombDropObstacleClearer::Update() {
  if (!_active) return;
  const int n = eng::Physics::OverlapSphereNonAlloc(transform()->position(), _radius, std::span(_overlapBuffer));
  for (int i = 0; i < n; ++i) {
    eng::Collider* c = _overlapBuffer[static_cast<std::size_t>(i)];
    // Emptying the slot keeps no pointer to a collider that may be destroyed before the next
    // query.
    _overlapBuffer[static_cast<std::size_t>(i)] = nullptr;
    if (!c) continue;
    // The tag is tested first, so a tagged obstacle inside a row is cleared alone, without its
    // row.
    if (c->CompareTag("obs") || c->CompareTag("bigobs") || c->CompareTag("Drones")) {
      ClearObject(c);
    } else if (ringsParent* row = c->GetComponentInParent<ringsParent>(true)) {
      ClearRow(row->transform());
    }
  }
}

void BombDropObstacleClearer::ClearObject(eng::Collider* c) {
  eng::Transform* t = c->transform();
  if (!_cleared.insert(t).second) return;
  c->set_enabled(false);
  ShrinkAway(t);
}

void BombDropObstacleClearer::ClearRow(eng::Transform* row) {
  if (!_cleared.insert(row).second) return;
  for (eng::Collider* c : row->GetComponentsInChildren<eng::Collider>(true)) c->set_enabled(false);
  for (eng::Animator* a : row->GetComponentsInChildren<eng::Animator>(true)) a->set_enabled(false);
  ShrinkAway(row);
}

void BombDropObstacleClearer::ShrinkAway(eng::Transform* t) const {
  // InBack pulls back before it moves, so the object swells slightly before it shrinks to nothing.
  eng::tw::Scale(t, eng::Vec3::zero, _scaleDuration).SetEase(eng::tw::Ease::InBack).SetLink(t->gameObject());
}
