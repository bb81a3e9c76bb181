/*
 * Registers the mask and its one field with reflection.
 */
#include "engine/ui/graphics/Mask.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::Mask, eng::Behaviour, "Mask")
ENG_FIELDS(eng::Mask, showMaskGraphic)
