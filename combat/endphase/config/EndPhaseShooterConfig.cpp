/*
 * Registers the two stored missile values with reflection; the interval is computed from FireRate
 * on demand.
 */
#include "combat/endphase/config/EndPhaseShooterConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(EndPhaseShooterConfig, eng::Asset)
ENG_FIELDS(EndPhaseShooterConfig, FireRate, ColliderZOffset)
