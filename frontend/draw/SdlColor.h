#pragma once
// The engine's colours (float channels, nominally 0..1) as SDL's bytes.

#include <SDL.h>

#include "engine/math/color/Color.h"

namespace frontend {

inline Uint8 ToByte(float channel) {
  if (!(channel > 0)) return 0;  // NaN too
  if (channel >= 1) return 255;
  return static_cast<Uint8>(channel * 255.f + 0.5f);
}

inline SDL_Color ToSdl(eng::Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace frontend
