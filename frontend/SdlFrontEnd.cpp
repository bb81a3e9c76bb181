/*
 * Puts the game's picture, input and sound on SDL. Open chooses one of two targets, a window or a
 * surface in memory; for the surface window_ stays null, and polling, waiting and presenting test
 * it and do nothing. DrawFrame needs both renderer_ and drawer_, so it has no effect until Open
 * has succeeded. AttachAudio hands the mixer to the engine's audio service, and each drawn frame
 * then syncs it.
 */
#include "frontend/SdlFrontEnd.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioService.h"
#include "engine/device/Screen.h"
#include "engine/ui/events/UiPointer.h"
#include "frontend/Warn.h"

namespace frontend {

SdlFrontEnd::SdlFrontEnd(FrontEndOptions options) : options_(std::move(options)) {}

// The renderer goes before the window or surface it draws to. Every handle may still be null, so
// this also cleans up after an Open that failed halfway.
SdlFrontEnd::~SdlFrontEnd() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  mixer_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

bool SdlFrontEnd::Open(std::string& error) {
  if (options_.offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // One test covers both failures: without a surface renderer_ was never set.
    if (!renderer_) {
      error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
      return false;
    }
  } else {
    // A display is an X11 or Wayland session; SDL's other video drivers
    // (the console's, offscreen ones) are no window for a player.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
      error = "no display";
      return false;
    }
    // Fingers on a touch screen come as fingers, not as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display (") + SDL_GetError() + ")";
      return false;
    }
    // Set only after the subsystem has started, so the destructor ends just what was begun here.
    videoStarted_ = true;
    window_ = SDL_CreateWindow("Bomb Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_SHOWN);
    if (!window_) {
      error = std::string("cannot open a window (") + SDL_GetError() + ")";
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
      return false;
    }
  }
  drawer_ = std::make_unique<FrameDrawer>(Look::Load(options_.assetsDir));
  return true;
}

// When no device opens, the mixer is dropped and the engine keeps the backend it had; DrawFrame
// then skips the sync.
void SdlFrontEnd::AttachAudio() {
  if (options_.offscreen) return;
  mixer_ = std::make_shared<SoundMixer>(SoundBank::Load(options_.assetsDir));
  std::string error;
  if (!mixer_->Open(error)) {
    Warn("no sound output (" + error + "); sounds are recorded only");
    mixer_.reset();
    return;
  }
  eng::AudioService::Get().SetBackend(std::make_unique<SdlAudioBackend>(mixer_));
}

ScreenMap SdlFrontEnd::Map() const {
  ScreenMap m;
  m.screenWidth = static_cast<float>(eng::Screen::width());
  m.screenHeight = static_cast<float>(eng::Screen::height());
  m.targetWidth = static_cast<float>(options_.width);
  m.targetHeight = static_cast<float>(options_.height);
  return m;
}

// Returns false once an event asked to close. Handle stands left of the && in the loop, so events
// queued after that one are still handled and the false result sticks.
bool SdlFrontEnd::PollEvents(eng::InputInjector& input) {
  if (!window_) return true;
  bool open = true;
  SDL_Event e;
  const ScreenMap map = Map();
  InputBridge::FollowTextFocus(eng::UiPointer::TextFieldFocused());
  while (SDL_PollEvent(&e)) open = input_.Handle(e, map, input) && open;
  return open;
}

void SdlFrontEnd::DrawFrame() {
  if (!renderer_ || !drawer_) return;
  if (mixer_) mixer_->Sync();
  drawer_->Draw(renderer_, options_.width, options_.height);
  // Offscreen there is nothing to present: the software renderer draws into surface_ itself.
  if (window_) SDL_RenderPresent(renderer_);
  drawer_->EndFrame();
}

// Paces frames to 60 a second. With a counter of 1,000,000,000 ticks a second, step is 16,666,666
// and the limit of six steps is about 100 ms. The tick advances from the previous one, not from
// now, so late wake-ups don't add up.
void SdlFrontEnd::WaitForNextFrame() {
  if (!window_) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 step = freq / 60;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (nextTick_ == 0 || now > nextTick_ + step * 6) nextTick_ = now;  // start, or far behind: no catching up
  nextTick_ += step;
  // One sleep to the tick, to within the system's timer slack (tens of
  // microseconds): no spinning on the clock for the last milliseconds.
  const Uint64 t = SDL_GetPerformanceCounter();
  // The test also guards the subtraction, which is unsigned and would wrap to a huge sleep when
  // the tick has already passed.
  if (t < nextTick_) std::this_thread::sleep_for(std::chrono::nanoseconds((nextTick_ - t) * 1000000000ull / freq));
}

bool SdlFrontEnd::SaveScreenshot(const std::string& file, std::string& error) {
  if (!renderer_) {
    error = "nothing was drawn";
    return false;
  }
  // Offscreen the surface is saved directly and stays owned by this object; from a window the
  // pixels are first read into a copy, which is the only thing freed here.
  SDL_Surface* shot = surface_;
  SDL_Surface* read = nullptr;
  if (!shot) {
    read = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
      error = std::string("cannot read the window: ") + SDL_GetError();
      if (read) SDL_FreeSurface(read);
      return false;
    }
    shot = read;
  }
  const int rc = IMG_SavePNG(shot, file.c_str());
  if (read) SDL_FreeSurface(read);
  if (rc != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace frontend
