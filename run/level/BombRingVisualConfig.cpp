/*
 * Registers the bomb gate's visual settings as an asset, with their fields, for the engine's
 * reflection.
 */
#include "run/level/BombRingVisualConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(BombRingVisualConfig, eng::Asset)
ENG_FIELDS(BombRingVisualConfig, _enable, _brokenDiskPrefab, _brokenDiskLocalPosition, _brokenDiskLocalRotation,
           _brokenDiskLocalScale, _hitBigVfxPrefab, _hitBigVfxLocalPosition, _hitBigVfxLocalScale)
