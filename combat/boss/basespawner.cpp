/*
 * Registers basespawner as an asset with its three numbers as fields.
 */
#include "combat/boss/basespawner.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(basespawner, eng::Asset)
ENG_FIELDS(basespawner, skyNo, bgNo, animNo)
