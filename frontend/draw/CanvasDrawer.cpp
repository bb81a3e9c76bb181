/*
 * Draws the canvases' images, texts and particles, back to front. Draw picks and sorts the
 * canvases, DrawCanvas finds the camera, and DrawNode walks the object tree, narrowing the clip at
 * masks. A Pass carries the renderer, map, camera and clip down that walk, and its CornersOf turns
 * a rectangle into four target points between which shapes are placed in units of 0 to 1. Images
 * and texts that were drawn are also recorded in graphics_, which Draw empties, with the count
 * drawn_, before each pass over the canvases.
 */
#include "frontend/draw/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextAnchor.h"
#include "frontend/draw/CameraPictures.h"
#include "frontend/draw/CanvasParticles.h"
#include "frontend/draw/IconShapes.h"
#include "frontend/draw/NameHash.h"
#include "frontend/draw/Painter.h"
#include "frontend/draw/SdlColor.h"

namespace frontend {

namespace {

// Converts hue, saturation and value to red, green and blue. The hue is split into six sectors; c
// is the spread between the largest and smallest channel, x the middle one's share, and m is added
// to all three. Hue 0.5 with 0.45 and 0.95 gives h = 3, c = x = 0.4275 and m = 0.5225, so the
// colour is (0.5225, 0.95, 0.95).
eng::Color FromHue(float hue, float sat, float val) {
  const float h = std::fmod(hue, 1.f) * 6.f;
  const float c = val * sat, x = c * (1 - std::fabs(std::fmod(h, 2.f) - 1)), m = val - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

// The four corners of a rectangle in the target, or none when a corner lies
// behind the camera that sees the canvas.
struct Corners {
  SDL_FPoint p[4];  // bottom-left, top-left, top-right, bottom-right
  // u runs from left to right and v from bottom to top. The point is found along the bottom and
  // top edges first and then between them, so a turned or skewed rectangle is followed too; (0.5,
  // 1) is the middle of the top edge.
  SDL_FPoint At(float u, float v) const {
    const SDL_FPoint b{p[0].x + (p[3].x - p[0].x) * u, p[0].y + (p[3].y - p[0].y) * u};
    const SDL_FPoint t{p[1].x + (p[2].x - p[1].x) * u, p[1].y + (p[2].y - p[1].y) * u};
    return {b.x + (t.x - b.x) * v, b.y + (t.y - b.y) * v};
  }
  // The smallest whole-pixel box around the corners: x from 10.2 to 20.5 gives a left edge of 10
  // and a width of 11.
  SDL_Rect Bounds() const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
  }
};

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A sprite's shape in an image's rectangle: body pieces in `body`, detail
// pieces in the sprite's detail colour (faded with the image).
void PaintShape(SDL_Renderer* r, const eng::Image& img, const eng::Sprite& sprite, const Corners& corners,
                eng::Color body) {
  // The centred square of the rectangle, in rectangle units.
  const float w = Distance(corners.p[0], corners.p[3]), h = Distance(corners.p[0], corners.p[1]);
  const float side = std::min(w, h);
  // The square's share of each side: a 200 x 100 rectangle gives su = 0.5 and sv = 1, so shapes
  // keep their proportions. A side of length 0 gets 1 instead of a division by zero.
  const float su = w > 0 ? side / w : 1, sv = h > 0 ? side / h : 1;
  eng::Color detail = sprite.detailColor;
  detail.a *= img.drawnColor().a;
  const SDL_Color bodySdl = ToSdl(body), detailSdl = ToSdl(detail);
  std::vector<SDL_FPoint> poly;
  for (const IconPiece& piece : IconShapes::Pieces(sprite.shape, su, sv)) {
    poly.clear();
    for (const SDL_FPoint& q : piece.points) poly.push_back(corners.At(q.x, q.y));
    Painter::Fill(r, poly, piece.detail ? detailSdl : bodySdl);
  }
}

}  // namespace

// What one canvas's walk carries along. `clip` mirrors the renderer's clip rectangle, with none
// meaning unclipped; after the start it changes only through SetClip, which sets both together.
struct CanvasDrawer::Pass {
  SDL_Renderer* r;
  ScreenMap map;
  const eng::Canvas* canvas;
  const eng::Camera* camera;  // none for a screen overlay
  std::optional<SDL_Rect> clip;

  // Without a camera the world corners are taken as screen positions; with one they are projected
  // first.
  std::optional<Corners> CornersOf(const eng::RectTransform& rt) const {
    eng::Vec3 w[4];
    rt.GetWorldCorners(w);
    Corners c;
    for (int i = 0; i < 4; ++i) {
      if (!camera) {
        c.p[i] = map.ToTarget(w[i].x, w[i].y);
      } else {
        const eng::Vec3 s = camera->WorldToScreenPoint(w[i]);
        // A single corner at or behind the camera drops the whole rectangle, so callers skip the
        // graphic instead of drawing part of it.
        if (s.z <= 0) return std::nullopt;
        c.p[i] = map.ToTarget(s.x, s.y);
      }
    }
    return c;
  }
};

eng::Color CanvasDrawer::SpriteColor(const eng::Sprite& sprite) {
  if (!sprite.shape.empty()) return sprite.color;
  const unsigned h = NameHash(sprite.name());
  const eng::Color hue = FromHue(static_cast<float>(h % 360) / 360.f, 0.45f, 0.95f);
  return hue * sprite.color;
}

// Gives the visible part of an image in rectangle units, with (0, 0) at the bottom left. An image
// that isn't of the filled type, or is full, yields the whole rectangle; a fill of 0 or less
// yields no points, which DrawImage takes as nothing to draw.
std::vector<SDL_FPoint> CanvasDrawer::FillPolygon(const eng::Image& img) {
  const float f = img.drawnFill();
  std::vector<SDL_FPoint> out;
  if (img.type != eng::Image::Type::Filled || f >= 1) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  if (f <= 0) return out;
  const int origin = img.fillOrigin;
  switch (img.fillMethod) {
    case eng::Image::FillMethod::Horizontal: {
      // Origin 1 fills from the right: at 0.25 the strip runs from 0.75 to 1, otherwise from 0 to
      // 0.25.
      const float a = origin == 1 ? 1 - f : 0, b = origin == 1 ? 1 : f;
      return {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
    }
    case eng::Image::FillMethod::Vertical: {
      // As for the horizontal fill, but origin 1 starts at the top.
      const float a = origin == 1 ? 1 - f : 0, b = origin == 1 ? 1 : f;
      return {{0, a}, {0, b}, {1, b}, {1, a}};
    }
    default: break;
  }
  // Radial fills: a fan from the centre (360), an edge's middle (180) or a
  // corner (90), starting at the origin's side and turning clockwise or not.
  float cx = 0.5f, cy = 0.5f, start = 0, range = 360;
  const float deg = std::numbers::pi_v<float> / 180.f;
  if (img.fillMethod == eng::Image::FillMethod::Radial360) {
    static const float kRay[4] = {270, 0, 90, 180};  // towards the bottom, right, top, left side
    // The double remainder keeps the index within 0 to 3 for a negative origin too: -1 becomes 3.
    start = kRay[((origin % 4) + 4) % 4];
  } else if (img.fillMethod == eng::Image::FillMethod::Radial180) {
    range = 180;
    static const float kCx[4] = {0.5f, 0, 0.5f, 1}, kCy[4] = {0, 0.5f, 1, 0.5f};
    static const float kRay[4] = {180, 90, 0, 270};  // where a clockwise fill starts
    const int o = ((origin % 4) + 4) % 4;
    cx = kCx[o];
    cy = kCy[o];
    // A counter-clockwise fill starts where the clockwise one ends. For origin 0, the bottom
    // edge's middle, clockwise runs from 180 down to 0, while the other way starts at (180 + 180)
    // mod 360 = 0 and runs up to 180.
    start = img.fillClockwise ? kRay[o] : std::fmod(kRay[o] + 180, 360.f);
  } else {  // Radial90
    range = 90;
    static const float kCx[4] = {0, 0, 1, 1}, kCy[4] = {0, 1, 1, 0};
    static const float kRay[4] = {90, 0, 270, 180};  // where a clockwise fill starts
    const int o = ((origin % 4) + 4) % 4;
    cx = kCx[o];
    cy = kCy[o];
    // Adding 270 is the same as going back 90, the far end of the clockwise quarter: from the
    // bottom-left corner 90 becomes 0.
    start = img.fillClockwise ? kRay[o] : std::fmod(kRay[o] + 270, 360.f);
  }
  // Angles grow counter-clockwise, so a clockwise fill has a negative sweep; half of a clockwise
  // full circle is -180.
  const float sweep = f * range * (img.fillClockwise ? -1.f : 1.f);
  // Follows a ray from the pivot to the rectangle's edge, taking the nearest of the sides it heads
  // for. From (0, 0) at 45 degrees both sides are about 1.414 away, which gives (1, 1). A
  // direction component within 1e-6 of zero is passed over, as the division would give a huge
  // distance.
  auto hit = [&](float angle) {
    const float dx = std::cos(angle * deg), dy = std::sin(angle * deg);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (1 - cx) / dx);
    if (dx < -1e-6f) t = std::min(t, -cx / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - cy) / dy);
    if (dy < -1e-6f) t = std::min(t, -cy / dy);
    if (t > 1e29f) t = 0;
    return SDL_FPoint{cx + dx * t, cy + dy * t};
  };
  // The pivot comes first because the other points are laid around it; a sweep of more than 180
  // degrees isn't convex, but it can still be fanned from here.
  out.push_back({cx, cy});
  // Rays lie at most 3 degrees apart: a sweep of 90 gives 31 steps. Small sweeps still get two.
  const int steps = std::max(2, static_cast<int>(std::fabs(sweep) / 3.f) + 1);
  for (int i = 0; i <= steps; ++i) out.push_back(hit(start + sweep * static_cast<float>(i) / steps));
  return out;
}

void CanvasDrawer::Draw(SDL_Renderer* r, const ScreenMap& map, const FrameObjects& objects) {
  drawn_ = 0;
  graphics_.clear();
  std::vector<eng::Canvas*> canvases;
  // Takes root canvases and nested ones that sort on their own. Other nested canvases are reached
  // through their parents in DrawNode, which in turn skips the self-sorting ones, so the two tests
  // must stay in agreement or a canvas is drawn twice or not at all.
  for (eng::Canvas* c : objects.canvases)
    if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->sortingCanvas() == c)) canvases.push_back(c);
  auto layer = [](const eng::Canvas* c) {
    return c->rootCanvas()->renderMode == eng::RenderMode::ScreenSpaceOverlay ? 1 : 0;
  };
  // Overlays come after camera canvases whatever their order number: an overlay at -5 still covers
  // a camera canvas at 10. Equal canvases keep the order of the list, which needs the stable sort.
  std::stable_sort(canvases.begin(), canvases.end(), [&](const eng::Canvas* a, const eng::Canvas* b) {
    if (layer(a) != layer(b)) return layer(a) < layer(b);
    return a->sortingOrder < b->sortingOrder;
  });
  for (const eng::Canvas* c : canvases) DrawCanvas(r, map, *c);
  // The last canvas may have left a clip on the renderer; later drawing starts without one.
  SDL_RenderSetClipRect(r, nullptr);
}

void CanvasDrawer::DrawCanvas(SDL_Renderer* r, const ScreenMap& map, const eng::Canvas& canvas) {
  Pass pass{r, map, &canvas, nullptr, std::nullopt};
  const eng::Canvas* root = canvas.rootCanvas();
  // The root decides the mode and camera, also when a nested canvas is drawn in its own turn.
  if (root->renderMode != eng::RenderMode::ScreenSpaceOverlay) {
    const eng::Component* cam = root->eventCamera();
    pass.camera = cam && cam->gameObject() ? cam->gameObject()->GetComponent<eng::Camera>() : nullptr;
    // The main camera stands in when the canvas names none; with neither, the canvas isn't drawn.
    if (!pass.camera) pass.camera = eng::Camera::main();
    if (!pass.camera) return;
  }
  // Matches the empty clip of the new Pass. A nested canvas drawn in its own turn therefore isn't
  // cut by masks above it.
  SDL_RenderSetClipRect(r, nullptr);
  DrawNode(pass, canvas.transform(), true);
}

void CanvasDrawer::SetClip(Pass& pass, const SDL_Rect* clip) {
  if (clip)
    pass.clip = *clip;
  else
    pass.clip.reset();
  SDL_RenderSetClipRect(pass.r, clip);
}

// Draws an object's own graphics before its children, so that children lie on top. An early return
// leaves out everything below the object, and the clip is put back at the end so that siblings
// aren't cut by this object's mask.
void CanvasDrawer::DrawNode(Pass& pass, const eng::Transform* node, bool isCanvasRoot) {
  const eng::GameObject* go = node->gameObject();
  // Below the canvas's own object its parent is active: the object's own
  // switch decides.
  if (isCanvasRoot ? !go->activeInHierarchy() : !(go->activeSelf() && go->live())) return;
  if (!isCanvasRoot) {
    // A nested canvas that sorts on its own is drawn in its turn; a disabled
    // one hides what it holds.
    if (const auto* nested = Kinds::First<const eng::Canvas>(go, Kinds::kCanvas)) {
      if (!nested->enabled() || nested->sortingCanvas() == nested) return;
    }
  }
  const auto* mask = Kinds::First<const eng::Mask>(go, Kinds::kMask);
  const bool masking = mask && mask->isActiveAndEnabled();
  // A mask that hides its graphic still clips its children; what is skipped is the drawing of this
  // object's own components.
  if (!masking || mask->showMaskGraphic) {
    for (const auto& c : go->components()) {
      // The casts below are unchecked, so each depends on the kind bit tested before it.
      const std::uint32_t kind = Kinds::Of(c.get());
      if (kind & Kinds::kImage) {
        const auto* img = static_cast<const eng::Image*>(c.get());
        if (img->isActiveAndEnabled()) DrawImage(pass, *img);
      } else if (kind & Kinds::kText) {
        const auto* txt = static_cast<const eng::Text*>(c.get());
        if (txt->isActiveAndEnabled()) DrawText(pass, *txt);
      } else if ((kind & Kinds::kParticleSystem) && !pass.camera && CanvasParticles::OnCanvas(go)) {
        const auto* ps = static_cast<const eng::ParticleSystem*>(c.get());
        if (ps->isActiveAndEnabled()) drawn_ += CanvasParticles::Draw(pass.r, pass.map, *ps);
      }
    }
  }
  // The mask's clip is set only after the object's own graphics are drawn, so it limits just what
  // lies below.
  const std::optional<SDL_Rect> outer = pass.clip;
  if (masking) {
    const auto* rt = Kinds::First<const eng::RectTransform>(go, Kinds::kRectTransform);
    std::optional<Corners> corners = rt ? pass.CornersOf(*rt) : std::nullopt;
    // The clip is the upright box around the mask, even when the mask is turned. Without usable
    // corners it is empty, which hides the children.
    SDL_Rect clip = corners ? corners->Bounds() : SDL_Rect{0, 0, 0, 0};
    if (outer) {
      SDL_Rect both;
      // Nested masks narrow each other: 0 to 100 within 50 to 150 leaves 50 to 100. Boxes that
      // don't meet are set to an empty one.
      if (!SDL_IntersectRect(&clip, &*outer, &both)) both = SDL_Rect{0, 0, 0, 0};
      clip = both;
    }
    // Returns before SetClip, so there is no clip to put back.
    if (clip.w <= 0 || clip.h <= 0) return;  // nothing below can show
    SetClip(pass, &clip);
  }
  for (const eng::Transform* child : node->children()) DrawNode(pass, child, false);
  if (masking) SetClip(pass, outer ? &*outer : nullptr);
}

// Null for an image that isn't a raw image, and for a target that no camera drew this frame;
// DrawImage then goes on to the image's own look.
SDL_Texture* CanvasDrawer::PictureOf(const eng::Image& img) const {
  if (!pictures_ || !(Kinds::Of(&img) & Kinds::kRawImage)) return nullptr;
  return pictures_->PictureOf(static_cast<const eng::RawImage&>(img).texture.get());
}

// Tries three looks in turn: a camera's picture, the sprite's shape, then a flat polygon cut to
// the fill amount. The first that applies is drawn and recorded.
void CanvasDrawer::DrawImage(Pass& pass, const eng::Image& img) {
  const auto* rt = Kinds::First<const eng::RectTransform>(img.gameObject(), Kinds::kRectTransform);
  if (!rt) return;
  eng::Color c = img.drawnColor();
  const eng::Sprite* s = img.sprite.get();
  if (s) c = c * SpriteColor(*s);
  if (c.a <= 0) return;
  const std::optional<Corners> corners = pass.CornersOf(*rt);
  if (!corners) return;
  if (SDL_Texture* picture = PictureOf(img)) {
    // A camera's picture, tinted by the image's colour, over the image's own
    // shape: where the camera drew nothing (a clear colour of alpha 0) the
    // shape shows, tinted the same.
    if (s && !s->shape.empty()) PaintShape(pass.r, img, *s, *corners, c);
    // Taken from the image alone: the sprite's colour, already multiplied into c, doesn't tint the
    // picture.
    const SDL_Color tint = ToSdl(img.drawnColor());
    SDL_Vertex v[4];
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
    // Texture rows run downwards while v runs upwards, hence 1 - v: the bottom-left corner reads
    // the texture at (0, 1).
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners->p[i], tint, SDL_FPoint{uv[i][0], 1 - uv[i][1]}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The tint travels in the vertices, so the texture's own mods are set to neutral.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderGeometry(pass.r, picture, v, 4, indices, 6);
    ++drawn_;
    graphics_.push_back({img.gameObject(), corners->Bounds(), {}, 0, false});
    return;
  }
  if (s && !s->shape.empty()) {
    // A shape isn't cut by the fill amount: it is drawn whole above 0 and left out at 0.
    if (img.type == eng::Image::Type::Filled && img.drawnFill() <= 0) return;
    PaintShape(pass.r, img, *s, *corners, c);
    ++drawn_;
    graphics_.push_back({img.gameObject(), corners->Bounds(), {}, 0, true});
    return;
  }
  const std::vector<SDL_FPoint> uv = FillPolygon(img);
  if (uv.size() < 3) return;
  std::vector<SDL_FPoint> poly;
  poly.reserve(uv.size());
  for (const SDL_FPoint& q : uv) poly.push_back(corners->At(q.x, q.y));
  Painter::Fill(pass.r, poly, ToSdl(c));
  ++drawn_;
  graphics_.push_back({img.gameObject(), corners->Bounds(), {}, 0, false});
}

void CanvasDrawer::DrawText(Pass& pass, const eng::Text& t) {
  const auto* rt = Kinds::First<const eng::RectTransform>(t.gameObject(), Kinds::kRectTransform);
  if (!rt || t.text.empty()) return;
  const eng::Color c = t.drawnColor();
  if (c.a <= 0) return;
  const std::optional<Corners> corners = pass.CornersOf(*rt);
  if (!corners) return;
  const eng::Rect local = rt->rect();
  const float heightPx = Distance(corners->p[0], corners->p[1]);
  const float widthPx = Distance(corners->p[0], corners->p[3]);
  // Target pixels for one unit of text size. The measured height replaces the scale-based value
  // where it can, so a camera's projection counts too: a rectangle 50 units high that covers 100
  // pixels gives 2, and a font size of 24 becomes 48 pixels.
  float perUnit = pass.map.scaleY() * std::fabs(rt->transform()->lossyScale().y);
  if (local.height > 0 && heightPx > 0) perUnit = heightPx / local.height;
  const std::string shown = t.richText ? StripRichText(t.text) : t.text;
  float size = static_cast<float>(t.fontSize);
  if (t.enableAutoSizing) {
    // The largest size in [min, max] at which one line fits the rectangle.
    const SDL_Point at100 = text_.Measure(shown, 100);
    float fit = t.fontSizeMax;
    if (at100.x > 0 && widthPx > 0) fit = std::min(fit, widthPx / perUnit * 100.f / static_cast<float>(at100.x));
    if (at100.y > 0 && heightPx > 0) fit = std::min(fit, heightPx / perUnit * 100.f / static_cast<float>(at100.y));
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    size = std::clamp(fit, t.fontSizeMin, std::max(t.fontSizeMin, t.fontSizeMax));
  }
  const int pixels = static_cast<int>(std::lround(size * perUnit));
  if (pixels < 1) return;
  const float ax = eng::AlignmentX(t.alignment), ay = eng::AlignmentFromTop(t.alignment);
  const TextRenderer::Drawn d = text_.Get(pass.r, shown, pixels, static_cast<int>(widthPx), ax);
  if (!d.texture) return;
  // The rectangle's upright box in the target; the text block sits in it by
  // the alignment.
  const SDL_FPoint topLeft = corners->p[1];
  const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
  // The alignment shares out the room left over: 100 pixels of text in 300, centred, starts 100
  // from the left. If the text is the wider, the remainder is negative and centred text sticks out
  // equally on both sides.
  SDL_FRect dst{topLeft.x + (widthPx - w) * ax, topLeft.y + (heightPx - h) * ay, w, h};
  const SDL_Color col = ToSdl(c);
  // The colour is applied here and not passed to Get, so the text's texture doesn't depend on it.
  SDL_SetTextureColorMod(d.texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(d.texture, col.a);
  SDL_RenderCopyF(pass.r, d.texture, nullptr, &dst);
  ++drawn_;
  // Records the text as shown, without its markup when rich text is on, and the size in target
  // pixels.
  graphics_.push_back({t.gameObject(), corners->Bounds(), shown, pixels, false});
}

}  // namespace frontend
