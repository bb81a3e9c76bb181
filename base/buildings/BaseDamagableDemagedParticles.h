#pragma once
// A particle effect that plays while a damagable of the base is damaged: it
// starts when the damagable is damaged and stops when it is repaired.

#include "base/buildings/BaseDamagableParticles.h"

class BaseDamagableDemagedParticles : public BaseDamagableParticles {
 public:
  BaseDamagableDemagedParticles() : BaseDamagableParticles(true) {}
};
