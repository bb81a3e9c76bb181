/*
 * Registers the plane component with the engine; SetPlane does nothing yet.
 */
#include "run/planeCntrlr.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(planeCntrlr, eng::Behaviour)

void planeCntrlr::SetPlane() {}
