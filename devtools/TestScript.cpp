/*
 * Logs one line on Start and keeps no state.
 */
#include "devtools/TestScript.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(TestScript, eng::Behaviour)

void TestScript::Start() { eng::Debug::Log("Test script started"); }
