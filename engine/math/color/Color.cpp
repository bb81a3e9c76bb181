/*
 * Blends colours channel by channel, alpha included; the clamped form limits t and defers to the
 * unclamped one.
 */
#include "engine/math/color/Color.h"

#include "engine/math/scalar/Mathf.h"

namespace eng {

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace eng
