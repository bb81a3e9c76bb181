/*
 * Turns polygons into SDL triangles. Outline splits its ring into one four-cornered band per edge
 * and passes each to Fill, which submits the geometry and leaves the renderer in blend mode.
 */
#include "frontend/draw/Painter.h"

#include <cmath>
#include <vector>

namespace frontend {

void Painter::Fill(SDL_Renderer* r, std::span<const SDL_FPoint> p, SDL_Color color) {
  // Fewer than three points would also make the unsigned size() - 2 below wrap around.
  if (p.size() < 3 || color.a == 0) return;
  std::vector<SDL_Vertex> v;
  v.reserve((p.size() - 2) * 3);
  for (std::size_t i = 1; i + 1 < p.size(); ++i)
    for (std::size_t k : {std::size_t{0}, i, i + 1}) v.push_back(SDL_Vertex{p[k], color, {0, 0}});
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Painter::Outline(SDL_Renderer* r, std::span<const SDL_FPoint> p, float thickness, SDL_Color color) {
  if (p.size() < 3 || color.a == 0) return;
  float cx = 0, cy = 0;
  for (const SDL_FPoint& q : p) {
    cx += q.x;
    cy += q.y;
  }
  cx /= static_cast<float>(p.size());
  cy /= static_cast<float>(p.size());
  // Each edge as a band between the outer corner and the corner moved
  // towards the centre.
  std::vector<SDL_FPoint> inner(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const float dx = cx - p[i].x, dy = cy - p[i].y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // The root of two suits a square, whose corners move in diagonally: thickness 6 shifts a
    // corner about 8.5 pixels, 6 along each axis. The cap stops it at the centre.
    const float k = len > 0 ? std::min(1.f, thickness * 1.41421356f / len) : 0.f;
    inner[i] = {p[i].x + dx * k, p[i].y + dy * k};
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    const std::size_t j = (i + 1) % p.size();
    const SDL_FPoint band[4] = {p[i], p[j], inner[j], inner[i]};
    Fill(r, band, color);
  }
}

}  // namespace frontend
