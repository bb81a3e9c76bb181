#pragma once
// Scales a canvas with the screen: the factor blends the width ratio and the
// height ratio to the reference resolution logarithmically by
// `matchWidthOrHeight` (0 width, 1 height).

#include "engine/core/Behaviour.h"
#include "engine/math/vector/Vec2.h"

namespace eng {

class CanvasScaler : public Behaviour {
 public:
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  float ScaleFactorFor(Vec2 screen) const;
};

}  // namespace eng
