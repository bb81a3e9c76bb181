/*
 * Lists the gun entry's fields for the engine's reflection and holds no logic.
 */
#include "progression/catalogue/GunDataClass.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(GunDataClass, eng::Asset)
ENG_FIELDS(GunDataClass, title, displayName, Img, unlockNo, newUnlockLevelNo, description, abilities, AddCashAmount,
           cashAmount)
