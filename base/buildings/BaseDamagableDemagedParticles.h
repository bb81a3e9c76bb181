#pragma once
// A particle effect that follows a damagable of the base: it plays when the
// damagable is damaged and stops on the opposite event. It takes the first
// particle system among its children and the first damagable among its
// parents.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class BaseDamagable;

class BaseDamagableDemagedParticles : public eng::Behaviour {
 public:
  eng::Ref<BaseDamagable> _parentDemagable;
  eng::Ref<eng::ParticleSystem> _particleSystem;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Begin();
  void End();
};
