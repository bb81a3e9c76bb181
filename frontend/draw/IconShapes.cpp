/*
 * Builds small icons from convex polygons. Pieces picks a branch by the shape's name and fills a
 * Builder, whose helpers cut outlines that are not convex, such as stars and rings, into convex
 * parts. Each point is mapped to rectangle units as it is added, and the order of adding is the
 * painting order, so later pieces cover earlier ones.
 */
#include "frontend/draw/IconShapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {

using Poly = std::vector<SDL_FPoint>;
constexpr float kPi = std::numbers::pi_v<float>;

// Builds pieces in "square units" (0..1 in the centred square) or in
// rectangle units, mapping them to rectangle units as they are added.
struct Builder {
  float su = 1, sv = 1;
  // Read at the moment a piece is added, so a shape that fills the whole rectangle must clear it
  // before its first piece.
  bool square = true;
  std::vector<IconPiece> out;

  // Shrinks about the centre: in a rectangle twice as wide as high, su is 0.5 and sv 1, so x = 1
  // lands at 0.75 and x = 0 at 0.25.
  SDL_FPoint Map(float x, float y) const {
    if (!square) return {x, y};
    return {0.5f + (x - 0.5f) * su, 0.5f + (y - 0.5f) * sv};
  }
  void Add(bool detail, std::initializer_list<SDL_FPoint> pts) {
    IconPiece p{detail, {}};
    for (const SDL_FPoint& q : pts) p.points.push_back(Map(q.x, q.y));
    out.push_back(std::move(p));
  }
  void Add(bool detail, const Poly& pts) {
    IconPiece p{detail, {}};
    for (const SDL_FPoint& q : pts) p.points.push_back(Map(q.x, q.y));
    out.push_back(std::move(p));
  }
  // The corners run clockwise with y up, while Circle and RoundRect run the other way, so whoever
  // fills the pieces cannot count on one winding.
  void Rect(bool detail, float x0, float y0, float x1, float y1) {
    Add(detail, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
  }
  // The first point is not repeated at the end; the polygon closes itself. Small spots pass 12
  // steps to save points.
  void Circle(bool detail, float cx, float cy, float r, int steps = 32) {
    Poly p;
    for (int i = 0; i < steps; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
      p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Add(detail, p);
  }
  // A rectangle with corners rounded by radius r (convex).
  void RoundRect(bool detail, float x0, float y0, float x1, float y1, float r) {
    Poly p;
    // Corner centres from the bottom right, counter-clockwise. Arc c turns from (c - 1) to c
    // quarter turns in five points, so arc 0 runs from straight down to straight right, and the
    // straight sides arise between one arc's end and the next one's start. The radius must not
    // exceed half the shorter side, or the centres would cross.
    const std::array<SDL_FPoint, 4> centres{{{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}}};
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i <= 4; ++i) {
        const float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / 4.f) * kPi / 2;
        p.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
      }
    Add(detail, p);
  }
  // A star of `points` tips: the inner polygon and one triangle per tip.
  void Star(bool detail, int points, float outer, float inner, float turn) {
    Poly core;
    for (int i = 0; i < points; ++i) {
      // Core corners sit half a step past each tip's angle, so tip i stands between corners i - 1
      // and i. For tip 0 of five, the left corner wraps round to 4.
      const float a = turn + 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(points);
      core.push_back({0.5f + inner * std::cos(a), 0.5f + inner * std::sin(a)});
    }
    Add(detail, core);
    for (int i = 0; i < points; ++i) {
      const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
      const SDL_FPoint tip{0.5f + outer * std::cos(a), 0.5f + outer * std::sin(a)};
      const SDL_FPoint left = core[static_cast<std::size_t>((i + points - 1) % points)];
      const SDL_FPoint right = core[static_cast<std::size_t>(i)];
      Add(detail, {left, tip, right});
    }
  }
  // A ring between radii r0 < r1, as quads.
  void Ring(bool detail, float r0, float r1, int steps = 32) {
    // A ring has a hole and cannot be one convex piece. Each quad ends at the angle where the next
    // begins, so no gap opens.
    for (int i = 0; i < steps; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
      const float b = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
      Add(detail, {{0.5f + r0 * std::cos(a), 0.5f + r0 * std::sin(a)},
                   {0.5f + r1 * std::cos(a), 0.5f + r1 * std::sin(a)},
                   {0.5f + r1 * std::cos(b), 0.5f + r1 * std::sin(b)},
                   {0.5f + r0 * std::cos(b), 0.5f + r0 * std::sin(b)}});
    }
  }
  // A bar of width w from a to b.
  void Bar(bool detail, SDL_FPoint a, SDL_FPoint b, float w) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Two equal ends give no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The normal at half the width: a bar straight up from (0.5, 0.04) with width 0.16 gets nx =
    // -0.08 and ny = 0, so it spans x from 0.42 to 0.58.
    const float nx = -dy / len * w / 2, ny = dx / len * w / 2;
    Add(detail, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
};

}  // namespace

std::vector<IconPiece> IconShapes::Pieces(std::string_view shape, float squareU, float squareV) {
  Builder b;
  b.su = squareU;
  b.sv = squareV;
  // A quarter turn, so that the first tip of a star points up.
  const float up = kPi / 2;
  if (shape == "circle") {
    b.Circle(false, 0.5f, 0.5f, 0.5f);
  } else if (shape == "coin") {
    b.Circle(false, 0.5f, 0.5f, 0.5f);
    b.Ring(true, 0.34f, 0.41f);
    b.Rect(true, 0.45f, 0.24f, 0.55f, 0.76f);
  } else if (shape == "star") {
    b.Star(false, 5, 0.5f, 0.2f, up);
  } else if (shape == "burst") {
    b.Star(false, 10, 0.5f, 0.3f, up);
    b.Circle(true, 0.5f, 0.5f, 0.16f);
  } else if (shape == "video") {
    b.RoundRect(false, 0.04f, 0.22f, 0.7f, 0.78f, 0.08f);
    b.Add(false, {{0.7f, 0.42f}, {0.7f, 0.58f}, {0.96f, 0.76f}, {0.96f, 0.24f}});
    b.Add(true, {{0.27f, 0.34f}, {0.27f, 0.66f}, {0.52f, 0.5f}});
  } else if (shape == "ticket") {
    b.square = false;
    b.Rect(false, 0, 0.12f, 1, 0.88f);
    // Three marks 0.12 high with gaps of the same height, from 0.2 to 0.8.
    for (float y : {0.2f, 0.44f, 0.68f}) b.Rect(true, 0.66f, y, 0.72f, y + 0.12f);
  } else if (shape == "crate") {
    b.Rect(false, 0, 0, 1, 1);
    b.Rect(true, 0, 0, 1, 0.1f);
    b.Rect(true, 0, 0.9f, 1, 1);
    b.Rect(true, 0, 0, 0.1f, 1);
    b.Rect(true, 0.9f, 0, 1, 1);
    b.Bar(true, {0.1f, 0.1f}, {0.9f, 0.9f}, 0.12f);
  } else if (shape == "ring") {
    b.Ring(false, 0.36f, 0.46f);
    // Four ticks from the edges inwards; each crosses the ring, which lies 0.04 to 0.14 in from
    // the edge, and stops short of the centre.
    b.Rect(false, 0.47f, 0, 0.53f, 0.22f);
    b.Rect(false, 0.47f, 0.78f, 0.53f, 1);
    b.Rect(false, 0, 0.47f, 0.22f, 0.53f);
    b.Rect(false, 0.78f, 0.47f, 1, 0.53f);
  } else if (shape == "brick") {
    b.square = false;
    b.Rect(false, 0, 0, 1, 1);
    b.Rect(true, 0, 0.46f, 1, 0.54f);
    // The lower course has its joint in the middle and the upper one at the quarters, so the
    // joints are staggered.
    b.Rect(true, 0.47f, 0, 0.53f, 0.46f);
    b.Rect(true, 0.22f, 0.54f, 0.28f, 1);
    b.Rect(true, 0.72f, 0.54f, 0.78f, 1);
  } else if (shape == "noads") {
    b.Circle(false, 0.5f, 0.5f, 0.5f);
    // The detail disc leaves a body-coloured rim 0.12 wide. The bar must come after it to show,
    // and its ends lie about 0.38 from the centre, just where the rim begins.
    b.Circle(true, 0.5f, 0.5f, 0.38f);
    b.Bar(false, {0.23f, 0.23f}, {0.77f, 0.77f}, 0.12f);
  } else if (shape == "card") {
    b.square = false;
    b.RoundRect(false, 0, 0, 1, 1, 0.1f);
    b.RoundRect(true, 0.14f, 0.14f, 0.86f, 0.86f, 0.06f);
  } else if (shape == "bomb") {
    b.Circle(false, 0.44f, 0.42f, 0.4f);
    b.Bar(false, {0.68f, 0.66f}, {0.78f, 0.76f}, 0.2f);
    b.Circle(true, 0.88f, 0.9f, 0.09f, 12);
    b.Circle(true, 0.3f, 0.54f, 0.08f, 12);
  } else if (shape == "heart") {
    b.Circle(false, 0.29f, 0.66f, 0.23f);
    b.Circle(false, 0.71f, 0.66f, 0.23f);
    // Fills the room between the two lobes and narrows to the point at the bottom; its side
    // corners lie just inside the lobes' outer edges.
    b.Add(false, {{0.07f, 0.6f}, {0.5f, 0.06f}, {0.93f, 0.6f}, {0.5f, 0.72f}});
    b.Circle(true, 0.26f, 0.7f, 0.07f, 12);
  } else if (shape == "bolt") {
    // The zigzag is not convex, so it is two slanted quads that overlap between y 0.44 and 0.58.
    b.Add(false, {{0.22f, 0.44f}, {0.62f, 1.f}, {0.84f, 1.f}, {0.58f, 0.44f}});
    b.Add(false, {{0.16f, 0.f}, {0.42f, 0.58f}, {0.8f, 0.58f}, {0.38f, 0.f}});
  } else if (shape == "bullet") {
    b.square = false;
    Poly tip;
    // Half an ellipse whose ends, x 0.28 and 0.72 at y 0.62, meet the top corners of the case
    // below.
    for (int i = 0; i <= 12; ++i) {
      const float a = kPi * static_cast<float>(i) / 12.f;
      tip.push_back({0.5f + 0.22f * std::cos(a), 0.62f + 0.36f * std::sin(a)});
    }
    b.Rect(false, 0.28f, 0.02f, 0.72f, 0.62f);
    b.Add(false, tip);
    b.Rect(true, 0.28f, 0.1f, 0.72f, 0.18f);
  } else if (shape == "plane") {
    b.Bar(false, {0.5f, 0.04f}, {0.5f, 0.96f}, 0.16f);
    // Wings and tail are split at the middle line because a swept pair is not convex as one
    // outline.
    b.Add(false, {{0.04f, 0.4f}, {0.04f, 0.5f}, {0.5f, 0.68f}, {0.5f, 0.52f}});
    b.Add(false, {{0.5f, 0.52f}, {0.5f, 0.68f}, {0.96f, 0.5f}, {0.96f, 0.4f}});
    b.Add(false, {{0.28f, 0.06f}, {0.28f, 0.14f}, {0.5f, 0.24f}, {0.5f, 0.12f}});
    b.Add(false, {{0.5f, 0.12f}, {0.5f, 0.24f}, {0.72f, 0.14f}, {0.72f, 0.06f}});
    b.Circle(true, 0.5f, 0.76f, 0.05f, 12);
  } else if (shape == "gun") {
    b.Rect(false, 0.06f, 0.5f, 0.58f, 0.78f);
    b.Rect(false, 0.58f, 0.58f, 0.96f, 0.72f);
    b.Add(false, {{0.12f, 0.06f}, {0.22f, 0.5f}, {0.42f, 0.5f}, {0.34f, 0.06f}});
    b.Rect(true, 0.88f, 0.58f, 0.96f, 0.72f);
    b.Rect(true, 0.12f, 0.6f, 0.5f, 0.68f);
  } else if (shape == "round") {
    b.square = false;
    b.RoundRect(false, 0, 0, 1, 1, 0.2f);
  } else {
    b.square = false;
    b.Rect(false, 0, 0, 1, 1);
  }
  // Moved by hand: a member of a local object is not moved on return by itself, and the list would
  // be copied.
  return std::move(b.out);
}

}  // namespace frontend
