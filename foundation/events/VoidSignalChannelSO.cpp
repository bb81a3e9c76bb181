/*
 * Registers the signal asset and forwards each raise to OnRaise.
 */
#include "foundation/events/VoidSignalChannelSO.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(VoidSignalChannelSO, eng::Asset)

void VoidSignalChannelSO::Raise() { OnRaise.Invoke(); }
