#pragma once
// Particles that fly over the screen (an emitter on the UI layer under a
// screen overlay canvas, such as the coin and brick flights): each live
// particle is drawn with the canvas, at its place on the screen, as a round
// token of its colour and size with a darker rim.

#include <SDL.h>

#include "frontend/ScreenMap.h"

namespace eng {
class ParticleSystem;
}

namespace frontend {

struct CanvasParticles {
  // The layer whose emitters draw with the canvases.
  static constexpr int kUiLayer = 5;
  // Draws the particles; returns how many were drawn.
  static int Draw(SDL_Renderer* r, const ScreenMap& map, const eng::ParticleSystem& ps);
};

}  // namespace frontend
