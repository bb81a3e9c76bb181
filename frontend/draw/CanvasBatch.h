#pragma once
// A canvas's draws held until its clip changes or it ends, then given to the
// renderer in runs (DrawRuns): flat fills share runs, each texture draw (a
// text, a camera's picture) has one of its own. The picture is the one the
// draws make one by one in the order given.

#include <SDL.h>

#include <span>
#include <vector>

#include "frontend/draw/DrawRuns.h"

namespace frontend {

class CanvasBatch {
 public:
  // Starts holding draws for a target of that size.
  void Begin(SDL_Renderer* r, float width, float height);
  // A convex polygon, as Painter::Fill draws it.
  void Fill(std::span<const SDL_FPoint> polygon, SDL_Color color);
  // A texture copied into `dst`, tinted.
  void Copy(SDL_Texture* texture, SDL_Color tint, const SDL_FRect& dst);
  // A texture over a quadrilateral (its corners with their texture places).
  void Quad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
  // Draws what is held, and holds on for more.
  void Flush();

 private:
  // Fills that reach beyond the target go in runs of their own (OpenGL
  // cuts every triangle of a call at the edges once one of them needs it).
  enum Kind { kFill, kFillBeyond, kTexture };
  struct Held {
    int first, count;  // its vertices
    SDL_Texture* texture;
    SDL_Color tint;
    SDL_FRect dst;  // a copy's place (count 0)
  };
  void Hold(const Held& h, float x0, float y0, float x1, float y1, Kind kind);

  SDL_Renderer* r_ = nullptr;
  float width_ = 0, height_ = 0;
  DrawRuns runs_;
  std::vector<Held> held_;
  std::vector<SDL_Vertex> vertices_, batch_;
  std::vector<int> order_, starts_;
};

}  // namespace frontend
