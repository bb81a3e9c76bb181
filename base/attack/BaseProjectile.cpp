/*
 * Moves a bomb in a straight line from launch to impact and applies the hit. ShootAtTarget fixes
 * both end points, Update advances the flight through Step, and Step calls Explode once progress
 * reaches 1. The end point is read only at launch, so a target that moves later is not followed.
 */
#include "base/attack/BaseProjectile.h"

#include <algorithm>

#include "base/Base.h"
#include "base/buildings/BaseDamagable.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/audio/AudioManager.h"

ENG_COMPONENT(BaseProjectile, eng::Behaviour)
ENG_FIELDS(BaseProjectile, _transformCached, _explosionParticlePrefab)

void BaseProjectile::Awake() {
  if (!_transformCached) _transformCached = transform();
}

void BaseProjectile::ShootAtTarget(eng::Vec3 launch, BaseDamagable* target, Base* base) {
  _target = target;
  _base = base;
  _launchPosition = launch;
  const eng::Transform* hit = target ? target->hitLocation.get() : nullptr;
  // Without a hit location the target's own position serves; without a target the bomb stays at
  // the launch point and explodes there.
  _targetPosition = hit ? hit->position() : target ? target->transform()->position() : launch;
  _flightProgress = 0;
  flying_ = true;
  transform()->set_position(launch);
  // Two points that coincide give no direction to look in, hence the distance test.
  if ((_targetPosition - launch).magnitude() > 0.00001f) transform()->LookAt(_targetPosition);
}

void BaseProjectile::Update() { Step(eng::Time::deltaTime()); }

bool BaseProjectile::Step(float dt) {
  if (!flying_) return false;
  _flightProgress += dt * _flightSpeed;
  // Held to 1 so that a long frame can't carry the bomb past its target. A dt of 0.125 s adds 0.5,
  // so two such steps finish the flight.
  const float t = std::clamp(_flightProgress, 0.f, 1.f);
  transform()->set_position(_launchPosition + (_targetPosition - _launchPosition) * t);
  if ((_targetPosition - transform()->position()).magnitude() > 0.00001f) transform()->LookAt(_targetPosition);
  if (_flightProgress < 1) return false;
  Explode();
  return true;
}

void BaseProjectile::Explode() {
  // Cleared first, so a further Step returns early instead of exploding again.
  flying_ = false;
  if (BaseDamagable* target = _target.get()) {
    if (target->isDamaged) eng::Debug::Log("Hit");
    target->Damage();
  }
  if (eng::Template* tpl = _explosionParticlePrefab.get(); tpl && tpl->root()) {
    // Placed under the bomb's parent, not the bomb, so that it outlives the bomb destroyed below.
    if (eng::GameObject* blast =
            eng::Object::Instantiate(tpl->root(), _targetPosition, eng::Quat::identity, transform()->parent()))
      eng::Object::Destroy(blast, 2);
  }
  if (Base* base = _base.get()) {
    base->BlastShake(transform()->position());
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("bombdrop");
  }
  eng::Object::Destroy(gameObject());
}
