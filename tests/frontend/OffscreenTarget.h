/*
 * Pairs a 32-bit memory surface with a software renderer that draws into it, so Draw needs no
 * window and At reads the finished picture from the surface's own bytes. Near and Describe then
 * compare and print the colours read.
 */
#pragma once
// A 540 x 960 software-rendered picture for drawing tests, read back pixel
// by pixel (y from the top).

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "frontend/draw/FrameDrawer.h"

namespace frontend::testing {

class OffscreenTarget {
 public:
  static constexpr int kWidth = 540, kHeight = 960;

  explicit OffscreenTarget(Look look = Look{})
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        drawer_(std::move(look)) {}
  // drawer_ is destroyed only after this body has run, so its texts are cleared here while the
  // renderer still exists. The renderer goes before the surface it draws into.
  ~OffscreenTarget() {
    drawer_.text().Clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  void Draw() { drawer_.Draw(renderer_, kWidth, kHeight); }
  SDL_Color At(int x, int y) const {
    // Rows lie pitch bytes apart, which may be more than 4 * width, so the row is found in bytes
    // first. x and y are not range-checked.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  FrameDrawer& drawer() { return drawer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  FrameDrawer drawer_;
};

// Alpha is left out of the comparison.
inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(SDL_Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace frontend::testing
