#include "engine/ui/layout/LayoutElement.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::LayoutElement, eng::Behaviour, "LayoutElement")
ENG_FIELDS(eng::LayoutElement, ignoreLayout, preferredWidth, preferredHeight)
