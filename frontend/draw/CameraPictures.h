#pragma once
// The pictures of cameras that draw into a target texture (the preview
// stage's camera): each enabled one is drawn, before the frame's scene, into
// an SDL texture of its target's size, cleared to its background colour and
// with only the objects on its culling layers; the canvases' raw images then
// show the picture. A camera that is off leaves no picture, so its images
// show their own look.

#include <SDL.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/RenderTexture.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/SceneDrawer.h"

namespace eng {
class Camera;
}

namespace frontend {

class CameraPictures {
 public:
  CameraPictures() = default;
  CameraPictures(const CameraPictures&) = delete;
  CameraPictures& operator=(const CameraPictures&) = delete;
  ~CameraPictures();

  void Draw(SDL_Renderer* r, SceneDrawer& scene, const FrameObjects& objects);
  // The picture drawn this frame into `target`; none when no camera drew it.
  SDL_Texture* PictureOf(const eng::RenderTexture* target) const;
  // The frame's objects a camera draws: all of them for a camera that sees
  // every layer, else those on its layers (kept in `out`).
  static const FrameObjects& SeenBy(const eng::Camera& camera, const FrameObjects& all, FrameObjects& out);
  const FrameObjects& SeenByMain(const eng::Camera& camera, const FrameObjects& all) {
    return SeenBy(camera, all, mainSeen_);
  }

  int picturesDrawn() const { return drawn_; }

 private:
  struct Picture {
    eng::Ref<eng::RenderTexture> target;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool drawn = false;
  };
  Picture* PictureFor(SDL_Renderer* r, eng::RenderTexture* target);

  std::vector<Picture> pictures_;
  FrameObjects seen_, mainSeen_;
  int drawn_ = 0;
};

}  // namespace frontend
