/*
 * Registers the barrier debris switch as a reflected field of the asset.
 */
#include "run/obstacles/RingAddonBreakConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(RingAddonBreakConfig, eng::Asset)
ENG_FIELDS(RingAddonBreakConfig, _useProportionalDebris)
