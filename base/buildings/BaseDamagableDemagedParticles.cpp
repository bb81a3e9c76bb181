#include "base/buildings/BaseDamagableDemagedParticles.h"

#include "base/buildings/BaseDamagable.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseDamagableDemagedParticles, eng::Behaviour)
ENG_FIELDS(BaseDamagableDemagedParticles, _parentDemagable, _particleSystem)

void BaseDamagableDemagedParticles::Awake() {
  if (!_particleSystem) _particleSystem = GetComponentInChildren<eng::ParticleSystem>(true);
  if (!_parentDemagable) _parentDemagable = GetComponentInParent<BaseDamagable>(true);
  if (BaseDamagable* owner = _parentDemagable.get()) {
    owner->OnDamaged.Add(eng::Bind(this, &BaseDamagableDemagedParticles::Begin));
    owner->OnRepaired.Add(eng::Bind(this, &BaseDamagableDemagedParticles::End));
  }
}

void BaseDamagableDemagedParticles::OnDestroy() {
  if (BaseDamagable* owner = _parentDemagable.get()) {
    owner->OnDamaged.Remove(eng::Bind(this, &BaseDamagableDemagedParticles::Begin));
    owner->OnRepaired.Remove(eng::Bind(this, &BaseDamagableDemagedParticles::End));
  }
}

void BaseDamagableDemagedParticles::Begin() {
  if (eng::ParticleSystem* p = _particleSystem.get(); p && !p->isPlaying()) p->Play();
}

void BaseDamagableDemagedParticles::End() {
  if (eng::ParticleSystem* p = _particleSystem.get(); p && p->isPlaying()) p->Stop();
}
