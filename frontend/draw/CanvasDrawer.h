#pragma once
// Draws every enabled canvas over the scene, lowest sort order first (screen
// overlays over camera and world canvases): each active object's graphics in
// hierarchy order. Images: their colour (canvas-group alpha included) times
// their sprite's colour, drawn as the sprite's shape (a sprite without one:
// a rectangle in a placeholder colour per sprite name), filled images cut to
// their fill amount. Texts: SDL2_ttf at their size (or auto-sized into the rectangle),
// wrapped and aligned in their rectangle. Sliders draw through their fill
// and handle images. A mask clips what lies below it to its rectangle.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/math/color/Color.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/Look.h"
#include "frontend/draw/ScreenMap.h"
#include "frontend/draw/TextRenderer.h"

namespace eng {
class Camera;
class Canvas;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace eng

namespace frontend {

class CameraPictures;

class CanvasDrawer {
 public:
  // One graphic drawn in the last frame: its object, its upright bounds in
  // the target, and for a text what it said and at how many pixels.
  struct Drawn {
    const eng::GameObject* object = nullptr;
    SDL_Rect bounds{};
    std::string text;
    int pixels = 0;
    bool shape = false;  // an image drawn as its sprite's shape
  };

  CanvasDrawer(const Look& look, TextRenderer& text) : look_(look), text_(text) {}

  void Draw(SDL_Renderer* r, const ScreenMap& map, const FrameObjects& objects);
  // Where raw images find the cameras' pictures (none: they draw as images).
  void SetPictures(const CameraPictures* pictures) { pictures_ = pictures; }

  // The colour of a sprite: its own when it has a shape; else a placeholder,
  // a light hue taken from its name times the sprite's own colour.
  static eng::Color SpriteColor(const eng::Sprite& sprite);
  // The part of an image's unit rectangle a fill shows, as a convex polygon
  // in rectangle units (0..1, y up).
  static std::vector<SDL_FPoint> FillPolygon(const eng::Image& image);

  int graphicsDrawn() const { return drawn_; }
  const std::vector<Drawn>& drawn() const { return graphics_; }

 private:
  struct Pass;
  void DrawCanvas(SDL_Renderer* r, const ScreenMap& map, const eng::Canvas& canvas);
  void DrawNode(Pass& pass, const eng::Transform* node, bool isCanvasRoot);
  void DrawImage(Pass& pass, const eng::Image& image);
  SDL_Texture* PictureOf(const eng::Image& image) const;
  void DrawText(Pass& pass, const eng::Text& text);
  void SetClip(Pass& pass, const SDL_Rect* clip);

  const Look& look_;
  TextRenderer& text_;
  int drawn_ = 0;
  std::vector<Drawn> graphics_;
  const CameraPictures* pictures_ = nullptr;
};

}  // namespace frontend
