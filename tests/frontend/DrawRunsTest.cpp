/*
 * Checks how DrawRuns gathers draws into runs of one kind without changing the picture. Each test
 * calls Begin with the target size, Add once per box in painter's order, then Order, which yields
 * the draw indices run by run and where each run starts. A table pins exact groupings, random
 * boxes check that draws which may touch keep their order, and random triangles rendered both ways
 * must give identical pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "frontend/draw/DrawRuns.h"

using frontend::DrawRuns;

namespace {

struct Box {
  float x0, y0, x1, y1;
  int kind;
  // False for a draw that must have a run to itself, even next to others of its kind.
  bool shares = true;
};

// The runs the boxes make on a 540 x 960 target, and the draws in order.
struct Grouped {
  int runs;
  std::vector<int> order;
};

Grouped Group(const std::vector<Box>& boxes) {
  DrawRuns runs;
  runs.Begin(540, 960);
  for (const Box& b : boxes) runs.Add(b.x0, b.y0, b.x1, b.y1, b.kind, b.shares);
  std::vector<int> order, starts;
  runs.Order(order, starts);
  // Run i covers order[starts[i]] up to but not including order[starts[i + 1]], so starts holds
  // one more entry than there are runs and ends with the number of draws. With no boxes it is a
  // single 0.
  EXPECT_EQ(starts.size(), static_cast<std::size_t>(runs.runs()) + 1);
  EXPECT_EQ(starts.back(), static_cast<int>(boxes.size()));
  return {runs.runs(), order};
}

TEST(DrawRunsTest, ADrawMovesBeforeOthersOnlyWhereItTouchesNone) {
  struct Case {
    const char* what;
    std::vector<Box> boxes;
    int runs;
    std::vector<int> order;
  };
  // The tile cases turn on a 16 pixel grid. The first box, 0 to 10, widens to 11 and stays in tile
  // 0. A box from 17 widens to 16, the next tile, so the third draw may pass it; one from 16.9
  // widens to 15.9, shares tile 0 and blocks the move.
  const Case cases[] = {
      {"nothing", {}, 0, {}},
      {"one", {{10, 10, 20, 20, 0}}, 1, {0}},
      {"same kind", {{10, 10, 20, 20, 0}, {100, 100, 120, 120, 0}, {15, 15, 30, 30, 0}}, 1, {0, 1, 2}},
      {"apart: the third joins the first run",
       {{10, 10, 20, 20, 0}, {200, 200, 220, 220, 1}, {10, 10, 20, 20, 0}},
       2,
       {0, 2, 1}},
      {"the newest run, when it is of the kind, is joined",
       {{0, 0, 10, 10, 0}, {100, 100, 110, 110, 1}, {100, 100, 110, 110, 0}, {0, 0, 10, 10, 0}},
       3,
       {0, 1, 2, 3}},
      {"overlapping the one between: a run of its own",
       {{10, 10, 20, 20, 0}, {15, 15, 25, 25, 1}, {20, 20, 30, 30, 0}},
       3,
       {0, 1, 2}},
      // Boxes are widened by a pixel and count for every tile of
      // kTilePixels they reach.
      {"in other tiles", {{0, 0, 10, 10, 0}, {20, 0, 30, 10, 1}, {0, 0, 10, 10, 0}}, 2, {0, 2, 1}},
      {"widened to the edge of the next tile",
       {{0, 0, 10, 10, 0}, {17, 0, 30, 10, 1}, {0, 0, 10, 10, 0}},
       2,
       {0, 2, 1}},
      {"widened into the tile", {{0, 0, 10, 10, 0}, {16.9f, 0, 30, 10, 1}, {0, 0, 10, 10, 0}}, 3, {0, 1, 2}},
      {"touching through the widening", {{40, 0, 47.5f, 10, 0}, {48, 0, 60, 10, 1}, {40, 0, 47, 10, 0}}, 3, {0, 1, 2}},
      {"draws that share with none",
       {{10, 10, 20, 20, 0}, {100, 100, 110, 110, 2, false}, {300, 300, 310, 310, 2, false}, {10, 10, 20, 20, 0}},
       3,
       {0, 3, 1, 2}},
      {"after a text it covers", {{10, 10, 20, 20, 0}, {10, 10, 20, 20, 2, false}, {10, 10, 20, 20, 0}}, 3, {0, 1, 2}},
      {"wholly outside the target joins the first run of its kind",
       {{10, 10, 20, 20, 0}, {10, 10, 20, 20, 1}, {-50, -50, -10, -10, 0}, {600, 10, 700, 20, 0}},
       2,
       {0, 2, 3, 1}},
      {"beyond the target counts where it is inside",
       {{530, 950, 539, 959, 0}, {500, 900, 2000, 3000, 1}, {535, 955, 1e9f, 1e9f, 0}},
       3,
       {0, 1, 2}},
      {"a box that is not a number reaches everything",
       {{10, 10, 20, 20, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 1, 1, 1}, {500, 900, 510, 910, 0}},
       3,
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    const Grouped g = Group(c.boxes);
    // The order alone does not settle the grouping: {0, 1, 2} is expected both for one shared run
    // and for three separate ones.
    EXPECT_EQ(g.runs, c.runs) << c.what;
    EXPECT_EQ(g.order, c.order) << c.what;
  }
}

// Two boxes widened by a pixel that overlap within the target may touch one
// pixel.
bool MayTouch(const Box& a, const Box& b) {
  // Edges that just meet count as touching: a box ending at 10 and one starting at 12 both widen
  // to 11. Clamping to the target drops pairs that overlap only outside it.
  const float x0 = std::max({a.x0 - 1, b.x0 - 1, 0.f}), x1 = std::min({a.x1 + 1, b.x1 + 1, 540.f});
  const float y0 = std::max({a.y0 - 1, b.y0 - 1, 0.f}), y1 = std::min({a.y1 + 1, b.y1 + 1, 960.f});
  return x0 <= x1 && y0 <= y1;
}

TEST(DrawRunsTest, DrawsThatMayTouchKeepTheirOrder) {
  std::mt19937 rng(7);
  // The range passes the 540 pixel width on both sides, so some boxes lie partly or wholly outside
  // the target.
  std::uniform_real_distribution<float> at(-40, 580), size(0, 90);
  for (int round = 0; round < 20; ++round) {
    std::vector<Box> boxes;
    for (int i = 0; i < 300; ++i) {
      const float x = at(rng), y = at(rng) * 1.7f;
      const int kind = static_cast<int>(rng() % 3);
      boxes.push_back({x, y, x + size(rng), y + size(rng), kind, kind != 2});
    }
    const Grouped g = Group(boxes);
    // The inverse of order, from box to position: order {0, 3, 1, 2} gives place {0, 2, 3, 1}.
    std::vector<int> place(boxes.size());
    for (std::size_t i = 0; i < g.order.size(); ++i) place[static_cast<std::size_t>(g.order[i])] = static_cast<int>(i);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (MayTouch(boxes[i], boxes[j])) {
          ASSERT_LT(place[i], place[j]) << "round " << round << ": " << i << ", " << j;
        }
    // Kind 2, about a third of the 300 boxes, gets a run per box, so the count cannot fall far
    // below 100; under 250 still proves that more than 50 draws joined an earlier run.
    EXPECT_LT(g.runs, 250) << "runs of one kind are shared";
  }
}

// Random triangles, opaque and see-through, drawn with SDL's software
// renderer one by one in painter's order and run by run: the same bytes.
TEST(DrawRunsTest, RunsDrawTheSamePictureAsPaintersOrder) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-20, 560), reach(-60, 60);
  std::vector<SDL_Vertex> tris;
  std::vector<Box> boxes;
  for (int i = 0; i < 400; ++i) {
    const float x = at(rng), y = at(rng) * 1.75f;
    const bool seeThrough = rng() % 3 == 0;
    const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                      static_cast<Uint8>(seeThrough ? 60 + rng() % 150 : 255)};
    // Starts inside out, so the first corner replaces all four bounds. Kind 1 is see-through and
    // kind 0 opaque, which later picks the blend mode.
    Box b{1e9f, 1e9f, -1e9f, -1e9f, seeThrough ? 1 : 0};
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint p{x + reach(rng), y + reach(rng)};
      tris.push_back(SDL_Vertex{p, c, {0, 0}});
      b.x0 = std::min(b.x0, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x);
      b.y1 = std::max(b.y1, p.y);
    }
    boxes.push_back(b);
  }
  auto picture = [&](bool byRuns) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
    SDL_RenderClear(r);
    if (!byRuns) {
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Opaque triangles overwrite and see-through ones mix with what is already there, so
        // swapping two that overlap would change the bytes.
        SDL_SetRenderDrawBlendMode(r, boxes[i].kind ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, nullptr, tris.data() + 3 * i, 3, nullptr, 0);
      }
    } else {
      DrawRuns runs;
      runs.Begin(540, 960);
      for (const Box& b : boxes) runs.Add(b.x0, b.y0, b.x1, b.y1, b.kind);
      std::vector<int> order, starts;
      runs.Order(order, starts);
      // Fewer than half as many runs as triangles; otherwise the comparison could pass with hardly
      // anything regrouped.
      EXPECT_LT(runs.runs(), 200);
      for (int run = 0; run < runs.runs(); ++run) {
        std::vector<SDL_Vertex> batch;
        // Three vertices per triangle: draw n owns tris[3n] to tris[3n + 2]. Within the batch they
        // keep the order that Order gave, since triangles of one run may overlap each other.
        for (int i = starts[static_cast<std::size_t>(run)]; i < starts[static_cast<std::size_t>(run) + 1]; ++i)
          batch.insert(batch.end(), tris.begin() + 3 * order[static_cast<std::size_t>(i)],
                       tris.begin() + 3 * order[static_cast<std::size_t>(i)] + 3);
        SDL_SetRenderDrawBlendMode(r, runs.kindOf(run) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, nullptr, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
      }
    }
    // SDL queues render commands, so they have to be flushed before the surface's pixels are read.
    SDL_RenderPresent(r);
    // Sized by pitch, which includes any padding at the end of a row.
    std::vector<Uint8> bytes(static_cast<std::size_t>(s->pitch) * 960);
    std::memcpy(bytes.data(), s->pixels, bytes.size());
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return bytes;
  };
  const std::vector<Uint8> painter = picture(false), byRuns = picture(true);
  ASSERT_EQ(painter.size(), byRuns.size());
  // Exact equality, with no tolerance for rounding: both pictures come from the same renderer and
  // the same triangles.
  EXPECT_TRUE(painter == byRuns);
}

}  // namespace
