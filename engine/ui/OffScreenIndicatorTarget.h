#pragma once
// Marks a world object for the off-screen indicator: while enabled, the
// renderer draws a box over it when it is on screen and an arrow at the
// screen edge when it is not. Nothing here is read by gameplay.

#include "engine/core/Behaviour.h"
#include "engine/math/color/Color.h"

namespace eng {

class OffScreenIndicatorTarget : public Behaviour {
 public:
  Color boxColor = Color(1, 1, 1, 1);
  Color arrowColor = Color(1, 1, 1, 1);
};

}  // namespace eng
