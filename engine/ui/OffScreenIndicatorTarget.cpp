/*
 * Registers the marker component and its two colours as reflected fields.
 */
#include "engine/ui/OffScreenIndicatorTarget.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::OffScreenIndicatorTarget, eng::Behaviour, "OffScreenIndicatorTarget")
ENG_FIELDS(eng::OffScreenIndicatorTarget, boxColor, arrowColor)
