/*
 * Registers the contact-logging behaviour and its two fields under a scene name.
 */
#include "tests/engine/physics/PhysicsTestProbe.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(physics_test::ContactProbe, eng::Behaviour, "ContactProbe")
ENG_FIELDS(physics_test::ContactProbe, label, deactivateOnEnter)
