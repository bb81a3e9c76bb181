#include "progression/catalogue/PlaneDataClass.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlaneDataClass, eng::Asset)
ENG_FIELDS(PlaneDataClass, title, Img, unlockNo, newUnlockLevelNo, description, abilities, AddCashAmount, cashAmount,
           isIap)
