/*
 * Registers the probe as the component type "UiTestProbe" and exposes two of its methods by name.
 */
#include "tests/engine/ui/UiProbe.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(uitest::UiProbe, eng::Behaviour, "UiTestProbe")
ENG_METHODS(uitest::UiProbe, Note, Level)
