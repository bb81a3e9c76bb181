#pragma once
// The simple shapes a sprite can name for its look (`eng::Sprite::kShapes`:
// a star, a coin, a video mark...), as flat polygons in an image's unit rectangle (0..1, y up). Each
// shape is a list of convex pieces, each in the body colour or the detail
// colour, painted in order. Round shapes keep their aspect: they sit in the
// largest centred square of the rectangle, whose sides in rectangle units the
// caller gives.

#include <SDL.h>

#include <string_view>
#include <vector>

namespace frontend {

struct IconPiece {
  bool detail = false;             // painted in the detail colour, else the body colour
  std::vector<SDL_FPoint> points;  // a convex polygon in rectangle units
};

class IconShapes {
 public:
  // The pieces of a shape in a rectangle whose centred square spans
  // `squareU` x `squareV` rectangle units. An unknown or empty shape is the
  // whole rectangle.
  static std::vector<IconPiece> Pieces(std::string_view shape, float squareU, float squareV);
};

}  // namespace frontend
