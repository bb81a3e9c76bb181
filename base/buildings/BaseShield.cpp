/*
 * Fades a dome by moving _currentShieldHealth between 0 and 1 and copying it to the material.
 * isPlayerBase splits the behaviour: on the player's base Start sets up the material and the fade
 * reports the break to the owner, while elsewhere a bomb's trigger contact breaks the shield
 * through the attack target.
 */
#include "base/buildings/BaseShield.h"

#include <algorithm>

#include "base/attack/AttackEndPart.h"
#include "base/Base.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(BaseShield, BaseDamagable)
ENG_FIELDS(BaseShield, _rendererCached, _currentShieldHealth, isPlayerBase, owner, aEparts)

void BaseShield::Awake() {
  if (!_rendererCached) _rendererCached = GetComponent<eng::MeshRenderer>();
}

eng::Material* BaseShield::DomeMaterial() {
  eng::MeshRenderer* r = _rendererCached.get();
  return r ? r->material() : nullptr;
}

void BaseShield::Start() {
  if (!isPlayerBase) return;
  eng::Material* m = DomeMaterial();
  if (!m) return;
  const Base* base = owner.get();
  // With shieldNoPref at 3, siblings 0 and 1 get a full "_Reveal" here and sibling 2 does not.
  if (base && transform()->GetSiblingIndex() < base->shieldNoPref - 1) m->SetFloat("_Reveal", 1);
  m->SetFloat("_TopPos", 100);
  m->SetFloat("_BottomPos", 0);
}

void BaseShield::Update() { StepVisibility(eng::Time::deltaTime()); }

void BaseShield::StepVisibility(float dt) {
  // A full fade in takes 1 / 2.0 = 0.5 s and a full fade out 1 / 0.5 = 2 s.
  const float a =
      std::clamp(_currentShieldHealth + dt * (isDamaged ? -_shieldDestroySpeed : _shieldRepairSpeed), 0.f, 1.f);
  eng::MeshRenderer* r = _rendererCached.get();
  if (r) r->set_enabled(a > 0);
  if (a != _currentShieldHealth && r && r->enabled()) {
    _currentShieldHealth = a;
    if (eng::Material* m = DomeMaterial()) m->SetFloat("_Reveal", a);
  }
  // shieldBroken limits the report to one, since this test runs every frame.
  if (a == 0 && isTargeted && isPlayerBase && !shieldBroken) {
    shieldBroken = true;
    if (Base* base = owner.get()) base->SetShiedAttacked(transform()->position());
  }
}

void BaseShield::OnTriggerEnter(eng::Collider* other) {
  if (isPlayerBase || Exploded || !other || !other->gameObject()->CompareTag("bomb")) return;
  if (AttackEndPart* target = aEparts.get()) target->BreakShield();
  gameObject()->set_tag("Untagged");
  Exploded = true;
}

void BaseShield::SetShieldValue(float offset) {
  eng::Material* m = DomeMaterial();
  if (!m) return;
  // Both ends move by the same offset, so the height of the range stays as it was.
  m->SetFloat("_TopPos", m->GetFloat("_TopPos") + offset);
  m->SetFloat("_BottomPos", m->GetFloat("_BottomPos") + offset);
}
