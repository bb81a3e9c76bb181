/*
 * Registers the type on top of Image, adding only `texture`.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::RawImage, eng::Image, "RawImage")
ENG_FIELDS(eng::RawImage, texture)
