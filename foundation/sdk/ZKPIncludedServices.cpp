/*
 * Registers the list type and its services field with the engine's reflection.
 */
#include "foundation/sdk/ZKPIncludedServices.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(ZKPIncludedServices, eng::Asset)
ENG_FIELDS(ZKPIncludedServices, services)
