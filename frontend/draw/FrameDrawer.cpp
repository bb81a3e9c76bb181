/*
 * Puts one frame together back to front: it clears to the sky colour, gathers the objects once,
 * and hands the same lists and screen mapping to the scene, indicator and canvas drawers. Labels
 * come last and so lie over everything else. The lists hold plain pointers into the engine's
 * objects and are refilled on each Draw.
 */
#include "frontend/draw/FrameDrawer.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/RenderSettings.h"
#include "engine/device/Screen.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/GUI.h"
#include "engine/ui/graphics/TextAnchor.h"
#include "frontend/draw/SdlColor.h"

namespace frontend {

// Members are built in the order the header declares them. The text renderer reads the font from
// look_, and the canvas drawer keeps references to look_ and text_, so both must stay declared
// ahead of it.
FrameDrawer::FrameDrawer(Look look)
    : look_(std::move(look)),
      text_(look_.fontFile),
      scene_(look_, text_),
      indicators_(look_),
      canvases_(look_, text_) {}

void FrameDrawer::Draw(SDL_Renderer* r, int width, int height) {
  ScreenMap map;
  map.screenWidth = static_cast<float>(eng::Screen::width());
  map.screenHeight = static_cast<float>(eng::Screen::height());
  map.targetWidth = static_cast<float>(width);
  map.targetHeight = static_cast<float>(height);

  const eng::Camera* camera = eng::Camera::main();
  eng::Color sky = look_.noCameraColor;
  if (camera) {
    const eng::Material* box = eng::RenderSettings::skybox();
    sky = box ? box->color : look_.skyColor;
  }
  // A clip left set from earlier drawing would cut what follows.
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const SDL_Color s = ToSdl(sky);
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, 255);
  SDL_RenderClear(r);

  // Collect goes first because the calls below read its lists. The camera pictures are drawn
  // before the canvases, which look them up.
  objects_.Collect();
  pictures_.Draw(r, scene_, objects_);
  scene_.Draw(r, map, camera, camera ? pictures_.SeenByMain(*camera, objects_) : objects_);
  indicators_.Draw(r, map, camera, objects_);
  canvases_.SetPictures(&pictures_);
  canvases_.Draw(r, map, objects_);
  DrawLabels(r, map);
}

void FrameDrawer::DrawLabels(SDL_Renderer* r, const ScreenMap& map) {
  auto* log = eng::Runtime::Get().FindService<eng::GuiLog>();
  if (!log) return;
  for (const eng::GuiLabel& l : log->labels()) {
    const int size = l.style.fontSize > 0 ? l.style.fontSize : look_.guiDefaultFontPixels;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(size) * map.scaleY()));
    const float ax = eng::AlignmentX(l.style.alignment), ay = eng::AlignmentFromTop(l.style.alignment);
    const float w = l.rect.width * map.scaleX(), h = l.rect.height * map.scaleY();
    const TextRenderer::Drawn d = text_.Get(r, l.text, pixels, static_cast<int>(w), ax);
    if (!d.texture) continue;
    // The anchor shares out the spare room: a text 80 wide in a 200 wide rectangle at ax 0.5
    // starts 60 pixels in.
    const SDL_FRect dst{l.rect.x * map.scaleX() + (w - static_cast<float>(d.width)) * ax,
                        l.rect.y * map.scaleY() + (h - static_cast<float>(d.height)) * ay, static_cast<float>(d.width),
                        static_cast<float>(d.height)};
    const SDL_Color c = ToSdl(l.style.textColor);
    // Colour and alpha stay set on an SDL texture, so they are set anew for each label.
    SDL_SetTextureColorMod(d.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(d.texture, c.a);
    SDL_RenderCopyF(r, d.texture, nullptr, &dst);
  }
}

}  // namespace frontend
