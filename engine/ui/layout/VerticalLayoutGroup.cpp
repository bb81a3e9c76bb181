/*
 * Registers the vertical group with reflection, naming its base class.
 */
#include "engine/ui/layout/VerticalLayoutGroup.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::VerticalLayoutGroup, eng::HorizontalOrVerticalLayoutGroup, "VerticalLayoutGroup")
