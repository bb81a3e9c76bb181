/*
 * Registers the variant that begins on OnRepaired and ends on OnDamaged.
 */
#include "base/buildings/BaseDamagableRepairedParticles.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseDamagableRepairedParticles, BaseDamagableParticles)
