#pragma once
// How the brain moves from one live virtual camera to the next.

#include "engine/core/reflect/Record.h"

namespace eng {

struct BlendDefinition {
  enum class Style { Cut, EaseInOut, Linear };
  Style style = Style::EaseInOut;
  float time = 2;  // seconds; 0 or less cuts

  // The blend weight of the new camera at progress t in 0..1.
  float Weight(float t) const;
};

}  // namespace eng

ENG_ENUM(eng::BlendDefinition::Style, Cut, EaseInOut, Linear)
ENG_RECORD(eng::BlendDefinition, style, time)
