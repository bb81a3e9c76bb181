#include "base/buildings/BaseDamagableRepairedParticles.h"

#include "base/buildings/BaseDamagable.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseDamagableRepairedParticles, eng::Behaviour)
ENG_FIELDS(BaseDamagableRepairedParticles, _parentDemagable, _particleSystem)

void BaseDamagableRepairedParticles::Awake() {
  if (!_particleSystem) _particleSystem = GetComponentInChildren<eng::ParticleSystem>(true);
  if (!_parentDemagable) _parentDemagable = GetComponentInParent<BaseDamagable>(true);
  if (BaseDamagable* owner = _parentDemagable.get()) {
    owner->OnRepaired.Add(eng::Bind(this, &BaseDamagableRepairedParticles::Begin));
    owner->OnDamaged.Add(eng::Bind(this, &BaseDamagableRepairedParticles::End));
  }
}

void BaseDamagableRepairedParticles::OnDestroy() {
  if (BaseDamagable* owner = _parentDemagable.get()) {
    owner->OnRepaired.Remove(eng::Bind(this, &BaseDamagableRepairedParticles::Begin));
    owner->OnDamaged.Remove(eng::Bind(this, &BaseDamagableRepairedParticles::End));
  }
}

void BaseDamagableRepairedParticles::Begin() {
  if (eng::ParticleSystem* p = _particleSystem.get(); p && !p->isPlaying()) p->Play();
}

void BaseDamagableRepairedParticles::End() {
  if (eng::ParticleSystem* p = _particleSystem.get(); p && p->isPlaying()) p->Stop();
}
