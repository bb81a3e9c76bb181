/*
 * Paints one random list of draws twice on software surfaces, once with direct calls and once
 * through CanvasBatch, and compares the raw bytes. Both runs share the draws, the texture setup
 * and the clip, so a difference points to the batching. The batch holds draws back, so it must be
 * flushed before the clip changes and before the pixels are read.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "frontend/draw/CanvasBatch.h"
#include "frontend/draw/Painter.h"

namespace {

// Random fills (some reaching beyond the picture) and tinted copies of a
// texture, drawn one by one and through the batch, with a clip change
// between: the same bytes.
TEST(CanvasBatchTest, HeldDrawsMakeThePictureOfDrawsOneByOne) {
  struct Draw {
    std::vector<SDL_FPoint> polygon;  // a fill, or
    SDL_FRect dst;                    // (no polygon) a copy
    SDL_Color color;
  };
  // The fixed seed repeats the same list on each run, so a failure can be reproduced.
  std::mt19937 rng(5);
  // x runs from -30 to 570 on a picture 540 wide; y, scaled by 1.7, runs from -51 to 969 on one
  // 960 high.
  std::uniform_real_distribution<float> at(-30, 570), reach(2, 80);
  std::vector<Draw> draws;
  for (int i = 0; i < 300; ++i) {
    const float x = at(rng), y = at(rng) * 1.7f, w = reach(rng), h = reach(rng);
    // About a quarter of the colours get alpha 0 and the rest 40 to 255, so fully transparent
    // draws are covered too.
    const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                      static_cast<Uint8>(rng() % 4 == 0 ? 0 : 40 + rng() % 216)};
    if (rng() % 5 == 0)
      draws.push_back({{}, {x, y, w, h}, c});
    else
      draws.push_back({{{x, y}, {x + w, y + h * 0.3f}, {x + w * 0.8f, y + h}, {x - w * 0.2f, y + h * 0.7f}}, {}, c});
  }
  const SDL_Rect clip{40, 100, 400, 700};
  auto picture = [&](bool batched) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int p = 0; p < 64; ++p) static_cast<Uint32*>(stripes->pixels)[p] = (p % 3) ? 0xC0FFFFFFu : 0x40FFFFFFu;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, stripes);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
    SDL_RenderClear(r);
    frontend::CanvasBatch batch;
    batch.Begin(r, 540, 960);
    for (std::size_t i = 0; i < draws.size(); ++i) {
      if (i == draws.size() / 2) {
        // Held draws belong to the old clip; flushed later, they would be cut by the new one.
        if (batched) batch.Flush();
        SDL_RenderSetClipRect(r, &clip);
      }
      const Draw& d = draws[i];
      if (!d.polygon.empty()) {
        if (batched)
          batch.Fill(d.polygon, d.color);
        else
          frontend::Painter::Fill(r, d.polygon, d.color);
      } else if (batched) {
        batch.Copy(t, d.color, d.dst);
      } else {
        SDL_SetTextureColorMod(t, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(t, d.color.a);
        SDL_RenderCopyF(r, t, nullptr, &d.dst);
      }
    }
    if (batched) batch.Flush();
    SDL_RenderPresent(r);
    // Copies whole rows, padding included, before the surface is freed.
    std::vector<Uint8> bytes(static_cast<std::size_t>(s->pitch) * 960);
    std::memcpy(bytes.data(), s->pixels, bytes.size());
    // The texture goes before its renderer, and the renderer before the surface it draws on.
    SDL_DestroyTexture(t);
    SDL_FreeSurface(stripes);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return bytes;
  };
  const std::vector<Uint8> oneByOne = picture(false), batched = picture(true);
  ASSERT_EQ(oneByOne.size(), batched.size());
  EXPECT_TRUE(oneByOne == batched);
}

}  // namespace
