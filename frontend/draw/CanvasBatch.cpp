/*
 * Collects draws with their bounding boxes and replays them in fewer renderer calls. Fill, Copy
 * and Quad all pass through Hold, which adds one entry each to held_ and runs_, so an index means
 * the same draw in both. Begin must come first, as it sets the renderer and the size; nothing
 * reaches the renderer until Flush. Textures are kept as bare pointers and have to live until
 * then.
 */
#include "frontend/draw/CanvasBatch.h"

#include <algorithm>

#include "frontend/draw/Painter.h"

namespace frontend {

void CanvasBatch::Begin(SDL_Renderer* r, float width, float height) {
  r_ = r;
  width_ = width;
  height_ = height;
  held_.clear();
  vertices_.clear();
  runs_.Begin(width_, height_);
}

void CanvasBatch::Hold(const Held& h, float x0, float y0, float x1, float y1, Kind kind) {
  held_.push_back(h);
  runs_.Add(x0, y0, x1, y1, kind, kind != kTexture);
}

void CanvasBatch::Fill(std::span<const SDL_FPoint> p, SDL_Color color) {
  if (p.size() < 3 || color.a == 0) return;
  float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
  for (const SDL_FPoint& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  // An index, not a pointer, because vertices_ may move as it grows.
  const int first = static_cast<int>(vertices_.size());
  Painter::FanVertices(p, color, vertices_);
  // On a target 540 wide a right edge at 540 is still inside and one at 540.5 is beyond.
  const bool beyond = !(x0 >= 0 && y0 >= 0 && x1 <= width_ && y1 <= height_);
  Hold(Held{first, static_cast<int>(vertices_.size()) - first, nullptr, {}, {}}, x0, y0, x1, y1,
       beyond ? kFillBeyond : kFill);
}

void CanvasBatch::Copy(SDL_Texture* texture, SDL_Color tint, const SDL_FRect& dst) {
  // A vertex count of 0 tells Flush that this is a plain copy into `dst`.
  Hold(Held{0, 0, texture, tint, dst}, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, kTexture);
}

void CanvasBatch::Quad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
  float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : corners) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  const int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  // The tint is white because the corners bring their own colours.
  Hold(Held{first, 4, texture, {255, 255, 255, 255}, {}}, x0, y0, x1, y1, kTexture);
}

void CanvasBatch::Flush() {
  if (held_.empty()) return;
  runs_.Order(order_, starts_);
  for (int run = 0; run < runs_.runs(); ++run) {
    // A run's draws lie from its start up to the next run's start: with starts 0, 3, 4, run 0
    // holds three draws and run 1 holds one.
    const int begin = starts_[static_cast<std::size_t>(run)], end = starts_[static_cast<std::size_t>(run) + 1];
    if (runs_.kindOf(run) != kTexture) {
      batch_.clear();
      for (int i = begin; i < end; ++i) {
        const Held& h = held_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
        batch_.insert(batch_.end(), vertices_.begin() + h.first, vertices_.begin() + h.first + h.count);
      }
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
      continue;
    }
    for (int i = begin; i < end; ++i) {
      const Held& h = held_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
      // The mods stay on a texture after a draw, so they are set each time; the same texture may
      // be held twice with different tints.
      SDL_SetTextureColorMod(h.texture, h.tint.r, h.tint.g, h.tint.b);
      SDL_SetTextureAlphaMod(h.texture, h.tint.a);
      if (h.count == 0) {
        SDL_RenderCopyF(r_, h.texture, nullptr, &h.dst);
      } else {
        const int indices[6] = {0, 1, 2, 0, 2, 3};  // bottom-left, top-left, top-right, bottom-right
        SDL_RenderGeometry(r_, h.texture, vertices_.data() + h.first, 4, indices, 6);
      }
    }
  }
  held_.clear();
  vertices_.clear();
  // Empties the runs along with held_, so that their indices match again.
  runs_.Begin(width_, height_);
}

}  // namespace frontend
