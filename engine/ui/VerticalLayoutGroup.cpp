/*
 * Registers VerticalLayoutGroup as a component derived from HorizontalOrVerticalLayoutGroup.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::VerticalLayoutGroup, eng::HorizontalOrVerticalLayoutGroup, "VerticalLayoutGroup")
