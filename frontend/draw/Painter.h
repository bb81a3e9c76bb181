#pragma once
// Flat shapes on an SDL renderer: convex polygons filled as triangle fans and
// thick outlines, in target pixels, alpha-blended.

#include <SDL.h>

#include <span>

namespace frontend {

struct Painter {
  // A convex polygon (at least three points).
  static void Fill(SDL_Renderer* r, std::span<const SDL_FPoint> polygon, SDL_Color color);
  // The closed outline of a polygon, `thickness` pixels wide, inside it.
  static void Outline(SDL_Renderer* r, std::span<const SDL_FPoint> polygon, float thickness, SDL_Color color);
};

}  // namespace frontend
