#pragma once
// A picture of the real window (540 x 960, under Xvfb) read back pixel by
// pixel (y from the top), for the window tests of the game's screens.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/SdlFrontEnd.h"

namespace frontend::testing {

inline bool WindowDisplayPresent() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

struct WindowShot {
  SDL_Surface* surface = nullptr;
  WindowShot() = default;
  WindowShot(const WindowShot&) = delete;
  WindowShot& operator=(const WindowShot&) = delete;
  ~WindowShot() {
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Color At(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Light pixels (text) in a box: each channel above `floor`.
  int LightPixels(int x0, int y0, int x1, int y1, int floor = 220) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const SDL_Color c = At(x, y);
        n += c.r > floor && c.g > floor && c.b > floor ? 1 : 0;
      }
    return n;
  }
};

// Draws a frame, saves the window's picture in the build folder under a name
// made from `stem` and the process id, and reads it back into `shot`.
inline void CaptureWindow(SdlFrontEnd& window, WindowShot& shot, const std::string& stem) {
  window.DrawFrame();
  const std::string file = std::string(BOMBRUN_BINARY_DIR) + "/" + stem + "-" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(window.SaveScreenshot(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
  ASSERT_NE(shot.surface, nullptr);
  ASSERT_EQ(shot.surface->w, 540);
  ASSERT_EQ(shot.surface->h, 960);
}

}  // namespace frontend::testing
