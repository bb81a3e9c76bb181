#pragma once
// Lets the pointer hit the graphics of the canvas on its object; disabling it
// makes that canvas ignore the pointer.

#include "engine/core/Behaviour.h"

namespace eng {

class GraphicRaycaster : public Behaviour {};

}  // namespace eng
