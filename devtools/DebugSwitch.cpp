/*
 * Copies the component's flag into the shared eng::Debug::logEnabled on Awake; with several
 * instances, the last to wake decides.
 */
#include "devtools/DebugSwitch.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(DebugSwitch, eng::Behaviour)
ENG_FIELDS(DebugSwitch, enableDebugInEditor)

void DebugSwitch::Awake() { eng::Debug::logEnabled = enableDebugInEditor; }
