/*
 * Lists the plane entry's fields for the engine's reflection and holds no logic.
 */
#include "progression/catalogue/PlaneDataClass.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlaneDataClass, eng::Asset)
ENG_FIELDS(PlaneDataClass, title, displayName, Img, unlockNo, newUnlockLevelNo, description, abilities, AddCashAmount,
           cashAmount, isIap)
