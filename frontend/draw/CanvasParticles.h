#pragma once
// Particles that fly over the screen (an emitter on the UI layer, or a UI
// particle system, under a screen overlay canvas, such as the coin and brick
// flights and the store's currency bursts): each live particle is drawn with
// the canvas in the canvas's order, so over what comes before it, at its
// place on the screen, as a round token of its colour and size with a darker
// rim. Such emitters are left out of every camera's picture.

#include <SDL.h>

#include "frontend/draw/ScreenMap.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace frontend {

struct CanvasParticles {
  // The layer whose emitters draw with the canvases.
  static constexpr int kUiLayer = 5;
  // The object's emitters draw with the canvases: it is on the UI layer or
  // carries a UI particle system.
  static bool OnCanvas(const eng::GameObject* go);
  // Draws the particles; returns how many were drawn.
  static int Draw(SDL_Renderer* r, const ScreenMap& map, const eng::ParticleSystem& ps);
};

}  // namespace frontend
