#include "engine/camera/Light.h"

#include "engine/scene/Reflection.h"

// Registers the light with its color and intensity as fields.
ENG_COMPONENT_NAMED(eng::Light, eng::Behaviour, "Light")
ENG_FIELDS(eng::Light, color, intensity)
