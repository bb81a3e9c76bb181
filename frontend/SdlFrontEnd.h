#pragma once
// The front end on SDL2: a 540 x 960 window with its renderer, or an
// offscreen surface with SDL's software renderer (screenshots: no display,
// no sound), the frame drawer, the input bridge and the sound mixer.

#include <SDL.h>

#include <memory>
#include <string>

#include "frontend/draw/FrameDrawer.h"
#include "frontend/FrontEnd.h"
#include "frontend/InputBridge.h"
#include "frontend/sound/SoundMixer.h"

namespace frontend {

class SdlFrontEnd final : public FrontEnd {
 public:
  explicit SdlFrontEnd(FrontEndOptions options);
  ~SdlFrontEnd() override;

  bool Open(std::string& error) override;
  void AttachAudio() override;
  bool PollEvents(eng::InputInjector& input) override;
  void DrawFrame() override;
  void WaitForNextFrame() override;
  bool SaveScreenshot(const std::string& file, std::string& error) override;
  // What the last frame drew (none before the first frame).
  const FrameDrawer* drawer() const { return drawer_.get(); }

 private:
  ScreenMap Map() const;

  FrontEndOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  InputBridge input_;
  std::shared_ptr<SoundMixer> mixer_;
  Uint64 nextTick_ = 0;
};

}  // namespace frontend
