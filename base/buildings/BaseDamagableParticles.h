#pragma once
// A particle effect that follows a damagable of the base: one of the
// damagable's events (damaged or repaired) plays it and the opposite one stops
// it. It takes the first particle system among its children and the first
// damagable among its parents.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class BaseDamagable;

class BaseDamagableParticles : public eng::Behaviour {
 public:
  eng::Ref<BaseDamagable> _parentDemagable;
  eng::Ref<eng::ParticleSystem> _particleSystem;

  void Awake() override;
  void OnDestroy() override;

 protected:
  // `playsOnDamage`: the effect plays when the damagable is damaged and stops
  // when it is repaired; otherwise the other way round.
  explicit BaseDamagableParticles(bool playsOnDamage) : playsOnDamage_(playsOnDamage) {}

 private:
  eng::Delegate<void()>& PlayEvent(BaseDamagable& owner) const;
  eng::Delegate<void()>& StopEvent(BaseDamagable& owner) const;
  void Begin();
  void End();

  const bool playsOnDamage_;
};
