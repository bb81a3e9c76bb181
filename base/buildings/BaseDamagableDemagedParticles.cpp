/*
 * Registers the variant that begins on OnDamaged and ends on OnRepaired.
 */
#include "base/buildings/BaseDamagableDemagedParticles.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseDamagableDemagedParticles, BaseDamagableParticles)
