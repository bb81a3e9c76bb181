/*
 * Registers the health bar flag as a serialized asset field.
 */
#include "foundation/switches/HpBarSwitchConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(HpBarSwitchConfig, eng::Asset)
ENG_FIELDS(HpBarSwitchConfig, _useNewHpBar)
