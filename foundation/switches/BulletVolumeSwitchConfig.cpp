/*
 * Registers the three serialized fields so that asset data can fill them.
 */
#include "foundation/switches/BulletVolumeSwitchConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(BulletVolumeSwitchConfig, eng::Asset)
ENG_FIELDS(BulletVolumeSwitchConfig, _useActiveVolume, _activeVolume, _inactiveVolume)
