/*
 * Maps blend progress to a weight after clamping it to 0..1; progress 0.25 gives 0.15625 eased,
 * 0.25 linear and 1 for a cut.
 */
#include "engine/camera/BlendDefinition.h"

#include "engine/math/scalar/Mathf.h"

namespace eng {

float BlendDefinition::Weight(float t) const {
  t = Mathf::Clamp01(t);
  switch (style) {
    case Style::Cut: return 1;
    case Style::Linear: return t;
    case Style::EaseInOut: break;
  }
  // Cubic with flat ends: 0 -> 0, 0.5 -> 0.5, 1 -> 1.
  return t * t * (3 - 2 * t);
}

}  // namespace eng
