/*
 * Registers the component by name, with no fields to load.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::GraphicRaycaster, eng::Behaviour, "GraphicRaycaster")
