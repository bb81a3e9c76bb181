/*
 * Registers the text component and its fields, auto-sizing limits included.
 */
#include "engine/ui/graphics/Text.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::Text, eng::Graphic, "Text")
ENG_FIELDS(eng::Text, text, font, fontSize, enableAutoSizing, fontSizeMin, fontSizeMax, alignment, richText)
