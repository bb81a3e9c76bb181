#pragma once
// From the engine's screen (pixels from the bottom-left corner, the phone's
// size) to the drawing target (pixels from the top-left corner, the window's
// size). The game always sees the same screen; the window shows it scaled.

#include <SDL.h>

#include "engine/math/vector/Vec2.h"

namespace frontend {

struct ScreenMap {
  float screenWidth = 1080, screenHeight = 1920;
  float targetWidth = 540, targetHeight = 960;

  float scaleX() const { return targetWidth / screenWidth; }
  float scaleY() const { return targetHeight / screenHeight; }
  SDL_FPoint ToTarget(float x, float y) const { return {x * scaleX(), (screenHeight - y) * scaleY()}; }
  // A window pixel back to the engine's screen (for the mouse).
  eng::Vec2 ToScreen(float x, float y) const { return {x / scaleX(), screenHeight - y / scaleY()}; }
};

}  // namespace frontend
