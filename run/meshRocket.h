#pragma once
// One bomb of the stack.

#include "engine/core/Behaviour.h"

class meshRocket : public eng::Behaviour {};
