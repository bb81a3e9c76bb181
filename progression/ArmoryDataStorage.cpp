/*
 * Registers the catalogue asset and its bomb list for reflection.
 */
#include "progression/ArmoryDataStorage.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(ArmoryDataStorage, eng::Asset)
ENG_FIELDS(ArmoryDataStorage, rockets)
