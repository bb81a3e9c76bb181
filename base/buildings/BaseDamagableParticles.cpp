/*
 * Ties a particle system to the two events of a damagable. Awake fills in missing references and
 * subscribes Begin and End, and OnDestroy removes the same pairs, so the damagable keeps no
 * handler bound to a destroyed effect. PlayEvent and StopEvent choose the delegates from a const
 * flag, which makes both passes pick the same ones.
 */
#include "base/buildings/BaseDamagableParticles.h"

#include "base/buildings/BaseDamagable.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseDamagableParticles, eng::Behaviour)
ENG_FIELDS(BaseDamagableParticles, _parentDemagable, _particleSystem)

eng::Delegate<void()>& BaseDamagableParticles::PlayEvent(BaseDamagable& owner) const {
  return playsOnDamage_ ? owner.OnDamaged : owner.OnRepaired;
}

eng::Delegate<void()>& BaseDamagableParticles::StopEvent(BaseDamagable& owner) const {
  return playsOnDamage_ ? owner.OnRepaired : owner.OnDamaged;
}

void BaseDamagableParticles::Awake() {
  // A reference that is already set wins over the search.
  if (!_particleSystem) _particleSystem = GetComponentInChildren<eng::ParticleSystem>(true);
  if (!_parentDemagable) _parentDemagable = GetComponentInParent<BaseDamagable>(true);
  if (BaseDamagable* owner = _parentDemagable.get()) {
    PlayEvent(*owner).Add(eng::Bind(this, &BaseDamagableParticles::Begin));
    StopEvent(*owner).Add(eng::Bind(this, &BaseDamagableParticles::End));
  }
}

void BaseDamagableParticles::OnDestroy() {
  if (BaseDamagable* owner = _parentDemagable.get()) {
    PlayEvent(*owner).Remove(eng::Bind(this, &BaseDamagableParticles::Begin));
    StopEvent(*owner).Remove(eng::Bind(this, &BaseDamagableParticles::End));
  }
}

void BaseDamagableParticles::Begin() {
  // The isPlaying check keeps a repeated event from calling Play on a running effect.
  if (eng::ParticleSystem* p = _particleSystem.get(); p && !p->isPlaying()) p->Play();
}

void BaseDamagableParticles::End() {
  if (eng::ParticleSystem* p = _particleSystem.get(); p && p->isPlaying()) p->Stop();
}
