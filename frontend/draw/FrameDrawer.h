#pragma once
// One frame of the engine's state on an SDL renderer: the sky (the sky
// material's colour, else the look's), the 3D scene, the off-screen
// indicators, the canvases and last the immediate-mode labels.

#include <SDL.h>

#include "frontend/draw/CameraPictures.h"
#include "frontend/draw/CanvasDrawer.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/IndicatorDrawer.h"
#include "frontend/draw/Look.h"
#include "frontend/draw/SceneDrawer.h"
#include "frontend/draw/TextRenderer.h"

namespace frontend {

class FrameDrawer {
 public:
  explicit FrameDrawer(Look look);

  // Draws over the whole target of `width` x `height` pixels.
  void Draw(SDL_Renderer* r, int width, int height);
  // Frees texts no longer drawn; call once per shown frame.
  void EndFrame() { text_.EndFrame(); }

  const Look& look() const { return look_; }
  TextRenderer& text() { return text_; }
  const SceneDrawer& scene() const { return scene_; }
  const CanvasDrawer& canvases() const { return canvases_; }
  const IndicatorDrawer& indicators() const { return indicators_; }
  const CameraPictures& pictures() const { return pictures_; }

 private:
  void DrawLabels(SDL_Renderer* r, const ScreenMap& map);

  Look look_;
  FrameObjects objects_;
  TextRenderer text_;
  SceneDrawer scene_;
  CameraPictures pictures_;
  IndicatorDrawer indicators_;
  CanvasDrawer canvases_;
};

}  // namespace frontend
