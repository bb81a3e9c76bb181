/*
 * Registers the extension base as a behaviour, without fields of its own.
 */
#include "engine/camera/CameraExtension.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::CameraExtension, eng::Behaviour, "CameraExtension")
