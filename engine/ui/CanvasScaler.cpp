/*
 * Computes a canvas scale factor from the screen size; sizes that are not positive give 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"

namespace eng {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Screen 1600x600 against 800x600 at 0.5: w = 1, h = 0, result about 1.41.
  return std::exp2(w + (h - w) * m);
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::CanvasScaler, eng::Behaviour, "CanvasScaler")
ENG_FIELDS(eng::CanvasScaler, referenceResolution, matchWidthOrHeight)
