/*
 * Registers the bomb component, which has no fields or methods.
 */
#include "run/meshRocket.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(meshRocket, eng::Behaviour)
