/*
 * Registers the switch's private fields with the engine's reflection, which the class admits
 * through its Record friend.
 */
#include "combat/endphase/config/DestructionPhaseSwitchConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(DestructionPhaseSwitchConfig, eng::Asset)
ENG_FIELDS(DestructionPhaseSwitchConfig, _useNewConfigs, _newRocketAbs, _legacyRocketAbs, _newShooterConfig,
           _legacyShooterConfig)
