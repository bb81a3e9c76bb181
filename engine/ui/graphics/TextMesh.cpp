/*
 * Registers a plain Component, outside the Graphic family of canvas content.
 */
#include "engine/ui/graphics/TextMesh.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::TextMesh, eng::Component, "TextMesh")
ENG_FIELDS(eng::TextMesh, text, color, characterSize, fontSize, font, anchor)
