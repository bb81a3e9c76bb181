/*
 * Registers the level record as an asset with its fields.
 */
#include "run/level/levelmanager.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(levelmanager, eng::Asset)
ENG_FIELDS(levelmanager, minPower, maxPower, bgNo, BombDropNo, StartRocket, startDistance, rings, upgradeStatsOverride)
