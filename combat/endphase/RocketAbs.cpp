/*
 * Holds no logic; it registers the asset type and its seven tuning fields for reflection.
 */
#include "combat/endphase/RocketAbs.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(RocketAbs, eng::Asset)
ENG_FIELDS(RocketAbs, InitialForwardSpeed, EndPhaseForwardSpeeds, ForwardCatchupRate, InitialProjectileSpeed,
           ProjectilePhaseSpeeds, StartWithBigCamera, VariantIndex)
