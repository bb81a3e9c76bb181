// Registration of the core component types, so scene files and lookups by
// name know them.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistration.h"

ENG_COMPONENT_NAMED(eng::Component, eng::Object, "Component")
ENG_COMPONENT_NAMED(eng::Behaviour, eng::Component, "Behaviour")
ENG_COMPONENT_NAMED(eng::Transform, eng::Component, "Transform")
