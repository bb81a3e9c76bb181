/*
 * Registers the offer catalogue and its Entities list with the engine's reflection.
 */
#include "shop/store/ProductItems.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(ProductItems, eng::Asset)
ENG_FIELDS(ProductItems, Entities)
