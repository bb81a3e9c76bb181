/*
 * Turns a bomb's contact with the ground into a blast. The trigger handler lets through only
 * tagged bombs while the target has no shield, and BombLanded then hands the bomb to the nearby
 * buildings, or to the target itself when there are none. Afterwards the bomb is detached and
 * shrinks away.
 */
#include "base/attack/attackPartGround.h"

#include <algorithm>
#include <vector>

#include "base/attack/AttackEndPart.h"
#include "base/attack/AttackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"

ENG_COMPONENT(attackPartGround, eng::Behaviour)
ENG_FIELDS(attackPartGround, aEp, Layer)

void attackPartGround::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("bomb")) return;
  AttackEndPart* target = aEp.get();
  if (!target || target->shieldNo != 0) return;
  BombLanded(other->gameObject());
}

void attackPartGround::BombLanded(eng::GameObject* bomb) {
  AttackEndPart* target = aEp.get();
  if (!bomb || !target) return;
  // Dropping the tag keeps a further trigger contact from landing the same bomb twice.
  bomb->set_tag("Untagged");
  const eng::Vec3 at = bomb->transform()->position();
  // Each building once, however many of its colliders the sphere touches.
  std::vector<AttackParts*> near;
  for (eng::Collider* c : eng::Physics::OverlapSphere(at, kReach, Layer)) {
    AttackParts* part = c ? c->gameObject()->GetComponentInParent<AttackParts>() : nullptr;
    if (part && std::find(near.begin(), near.end(), part) == near.end()) near.push_back(part);
  }
  if (near.empty()) {
    target->StartBlast(bomb, at.y);
    target->RemoveRocket(bomb, false);
  } else {
    for (AttackParts* part : near) part->CheckExploded(bomb, at.y);
  }
  // Detaching keeps the world position, so the bomb does not jump. The link ends the tween if the
  // bomb is destroyed first.
  bomb->transform()->SetParent(nullptr, true);
  eng::tw::Scale(bomb->transform(), 0, 1).SetEase(eng::tw::Ease::OutBounce).SetLink(bomb);
}
