#pragma once
// The off-screen indicator: for every enabled target marker, a box outline
// over the target while the main camera sees it on screen, else an arrow
// just inside the screen edge, on the line from the screen's centre towards
// the target (mirrored for a target behind the camera), pointing at it.

#include <SDL.h>

#include "engine/math/vector/Vec3.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/Look.h"
#include "frontend/draw/ScreenMap.h"

namespace eng {
class Camera;
}

namespace frontend {

class IndicatorDrawer {
 public:
  explicit IndicatorDrawer(const Look& look) : look_(look) {}

  void Draw(SDL_Renderer* r, const ScreenMap& map, const eng::Camera* camera, const FrameObjects& objects);

  struct Placement {
    bool onScreen = false;
    SDL_FPoint at{0, 0};         // the box's centre or the arrow's centre, target pixels
    SDL_FPoint direction{0, 1};  // unit, where the arrow points (target pixels, y down)
  };
  // Where a target seen at `screenPoint` (the camera's screen point: pixels
  // from the bottom-left and the depth) shows; `margin` in target pixels.
  static Placement Place(eng::Vec3 screenPoint, const ScreenMap& map, float margin);

  int drawn() const { return drawn_; }

 private:
  const Look& look_;
  int drawn_ = 0;
};

}  // namespace frontend
