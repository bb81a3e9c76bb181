/*
 * Registers the store's threshold asset and its fields for engine reflection.
 */
#include "shop/store/IapData.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(IapData, eng::Asset)
ENG_FIELDS(IapData, shopUnlockLevel, FirstOnetimeLevel, NextOnetimeLevel, firstNoAdsPopLevel, nextNoAdsPopLevel)
