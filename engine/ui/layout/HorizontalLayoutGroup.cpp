/*
 * Registers the row layout; its base does the measuring and placing.
 */
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::HorizontalLayoutGroup, eng::HorizontalOrVerticalLayoutGroup, "HorizontalLayoutGroup")
