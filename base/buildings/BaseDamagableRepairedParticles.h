#pragma once
// A particle effect that plays while a damagable of the base is repaired: it
// starts when the damagable is repaired and stops when it is damaged.

#include "base/buildings/BaseDamagableParticles.h"

class BaseDamagableRepairedParticles : public BaseDamagableParticles {
 public:
  BaseDamagableRepairedParticles() : BaseDamagableParticles(false) {}
};
