/*
 * Keeps one SDL texture for each render target and redraws it for the enabled cameras that point
 * at it. Draw has to run before PictureOf is asked, because it clears the drawn flags and sets one
 * again only after a camera has drawn. SeenBy filters objects by layer into a list the caller
 * supplies: seen_ here and mainSeen_ for SeenByMain, so neither result overwrites the other.
 */
#include "frontend/draw/CameraPictures.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/graphics/TextMesh.h"
#include "frontend/draw/SdlColor.h"

namespace frontend {

namespace {
// The largest picture a camera may ask for, per side.
constexpr int kMaxPictureSide = 2048;
}  // namespace

// Has to run while the renderer that made the textures still exists, since destroying a renderer
// frees its textures too.
CameraPictures::~CameraPictures() {
  for (Picture& p : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}

// The pointer returned leads into pictures_ and holds only until the next call, which may erase or
// add entries. If the texture can't be made the result is null, but the entry stays and the next
// call tries again.
CameraPictures::Picture* CameraPictures::PictureFor(SDL_Renderer* r, eng::RenderTexture* target) {
  // A side of 4096 becomes 2048 and a side of 0 becomes 1. The clamped size is the one stored and
  // compared, so an oversized target doesn't get a new texture each frame.
  const int w = std::clamp(target->width, 1, kMaxPictureSide), h = std::clamp(target->height, 1, kMaxPictureSide);
  // Pictures of targets that are gone are dropped.
  for (Picture& p : pictures_)
    if (!p.target && p.texture) {
      // A Picture doesn't free its texture, so this must come before the entry is erased.
      SDL_DestroyTexture(p.texture);
      p.texture = nullptr;
    }
  std::erase_if(pictures_, [](const Picture& p) { return !p.target; });
  auto it =
      std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.target.get() == target; });
  if (it == pictures_.end()) {
    pictures_.push_back(Picture{target});
    it = pictures_.end() - 1;
  }
  if (!it->texture || it->width != w || it->height != h) {
    if (it->texture) SDL_DestroyTexture(it->texture);
    it->texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    it->width = w;
    it->height = h;
    if (it->texture) SDL_SetTextureBlendMode(it->texture, SDL_BLENDMODE_BLEND);
  }
  return it->texture ? &*it : nullptr;
}

const FrameObjects& CameraPictures::SeenBy(const eng::Camera& camera, const FrameObjects& all, FrameObjects& out) {
  // A mask of -1 has every layer's bit set; `all` itself is returned and `out` is left untouched.
  if (camera.cullingMask == -1) return all;
  auto sees = [&](const eng::Component* c) { return camera.SeesLayer(c->gameObject()->layer()); };
  out.renderers.clear();
  out.meshFilters.clear();
  for (std::size_t i = 0; i < all.renderers.size(); ++i)
    if (sees(all.renderers[i])) {
      // Renderers and mesh filters are paired by index, so both are added together.
      out.renderers.push_back(all.renderers[i]);
      out.meshFilters.push_back(all.meshFilters[i]);
    }
  out.particleSystems.clear();
  for (eng::ParticleSystem* ps : all.particleSystems)
    if (sees(ps)) out.particleSystems.push_back(ps);
  out.texts.clear();
  for (eng::TextMesh* t : all.texts)
    if (sees(t)) out.texts.push_back(t);
  // The light, canvases and indicator targets are passed on whole, whatever their layers.
  out.light = all.light;
  out.canvases = all.canvases;
  out.indicatorTargets = all.indicatorTargets;
  return out;
}

void CameraPictures::Draw(SDL_Renderer* r, SceneDrawer& scene, const FrameObjects& objects) {
  drawn_ = 0;
  for (Picture& p : pictures_) p.drawn = false;
  SDL_Texture* screen = SDL_GetRenderTarget(r);
  for (const auto& ref : eng::CameraRig::Get().cameras()) {
    const eng::Camera* camera = ref.get();
    if (!camera || !camera->isActiveAndEnabled() || !camera->targetTexture) continue;
    Picture* picture = PictureFor(r, camera->targetTexture.get());
    if (!picture || SDL_SetRenderTarget(r, picture->texture) != 0) continue;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Color bg = ToSdl(camera->backgroundColor);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(r);
    ScreenMap map;
    map.screenWidth = map.targetWidth = static_cast<float>(picture->width);
    map.screenHeight = map.targetHeight = static_cast<float>(picture->height);
    scene.Draw(r, map, camera, SeenBy(*camera, objects, seen_));
    picture->drawn = true;
    // Two cameras with the same target share one picture: the later one clears what the earlier
    // drew, and both are counted.
    ++drawn_;
  }
  SDL_SetRenderTarget(r, screen);
}

SDL_Texture* CameraPictures::PictureOf(const eng::RenderTexture* target) const {
  if (!target) return nullptr;
  for (const Picture& p : pictures_)
    if (p.target.get() == target && p.drawn) return p.texture;
  return nullptr;
}

}  // namespace frontend
