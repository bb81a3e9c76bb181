/*
 * Registers the bomb catalogue entry and its reflected fields with the engine.
 */
#include "progression/RocketDataClass.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(RocketDataClass, eng::Asset)
ENG_FIELDS(RocketDataClass, title, Img, description, unlockNo, newUnlockLevelNo, abilities, AddCashAmount, cashAmount)
