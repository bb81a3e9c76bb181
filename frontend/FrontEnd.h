#pragma once
// The desktop front end as the runner sees it: a window (or an offscreen
// picture) that draws the engine's state after each frame, plays its sounds
// and feeds the window's mouse, touches and keys to the engine's input
// injector. It lives in a module (libbombrun_frontend.so) that the runner
// loads at run time, so the runner keeps working where SDL2 is missing. This
// header holds no SDL types.

#include <string>

namespace eng {
struct InputInjector;
}

namespace frontend {

struct FrontEndOptions {
  // Draw into an offscreen picture with the software renderer: no display,
  // no sound, nothing shown.
  bool offscreen = false;
  int width = 540;  // window or picture size in pixels
  int height = 960;
  std::string assetsDir;  // the game's data folder (sounds and look in frontend/)
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Opens the window or the offscreen picture; false with the reason.
  virtual bool Open(std::string& error) = 0;
  // Installs the sound output; call after the engine is made, before it
  // boots (the engine's run owns the backend from then on).
  virtual void AttachAudio() = 0;
  // Hands the window's pending events to the injector; false once the
  // player closed the window.
  virtual bool PollEvents(eng::InputInjector& input) = 0;
  // Draws the engine's state as it stands (and shows it in the window).
  virtual void DrawFrame() = 0;
  // Waits for the next tick of a 60 frames per second real-time clock
  // (windowed only; offscreen returns at once).
  virtual void WaitForNextFrame() = 0;
  // Writes the last drawn frame as a PNG file.
  virtual bool SaveScreenshot(const std::string& file, std::string& error) = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr const char* kCreateFrontEndSymbol = "bombrun_create_frontend";
using CreateFrontEndFn = FrontEnd* (*)(const FrontEndOptions& options);

}  // namespace frontend
