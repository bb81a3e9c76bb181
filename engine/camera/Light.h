#pragma once
// A light. State only in the headless build; the renderer reads it. A
// directional light shines along its object's forward axis.

#include "engine/core/Behaviour.h"
#include "engine/math/color/Color.h"

namespace eng {

class Light : public Behaviour {
 public:
  Color color = Color(1, 1, 1, 1);
  float intensity = 1;
};

}  // namespace eng
