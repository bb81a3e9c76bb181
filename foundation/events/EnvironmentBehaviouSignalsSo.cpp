/*
 * Registers the signals asset for reflection; it lists no fields.
 */
#include "foundation/events/EnvironmentBehaviouSignalsSo.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(EnvironmentBehaviouSignalsSo, eng::Asset)
