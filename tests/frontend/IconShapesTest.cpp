// Sprite shapes as the window draws them: each known shape is a few convex
// pieces inside the image's rectangle, round shapes keep their aspect, and a
// sprite with a shape paints its own colour and its detail colour (not the
// placeholder hue of a sprite without one).
#include <gtest/gtest.h>

#include <string>

#include "OffscreenTarget.h"
#include "engine/scene/MediaAssets.h"
#include "engine/testing/World.h"
#include "frontend/draw/CanvasDrawer.h"
#include "frontend/draw/IconShapes.h"
#include "frontend/draw/SdlColor.h"

using frontend::IconShapes;
using frontend::testing::Describe;
using frontend::testing::Near;
using frontend::testing::OffscreenTarget;

namespace {

// Twice the cross product's sign of every corner: all turns the same way.
bool IsConvex(const std::vector<SDL_FPoint>& p) {
  if (p.size() < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const SDL_FPoint a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (std::fabs(cross) < 1e-7f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

TEST(IconShapes, EveryKnownShapeIsConvexPiecesInsideItsRectangle) {
  for (std::string_view shape : eng::Sprite::kShapes) {
    SCOPED_TRACE(std::string(shape));
    for (const auto& [su, sv] : {std::pair{1.f, 1.f}, std::pair{0.5f, 1.f}, std::pair{1.f, 0.25f}}) {
      const auto pieces = IconShapes::Pieces(shape, su, sv);
      ASSERT_FALSE(pieces.empty());
      EXPECT_FALSE(pieces.front().detail) << "the body comes first";
      for (const auto& piece : pieces) {
        EXPECT_TRUE(IsConvex(piece.points));
        for (const SDL_FPoint& q : piece.points) {
          EXPECT_GE(q.x, -1e-4f);
          EXPECT_LE(q.x, 1 + 1e-4f);
          EXPECT_GE(q.y, -1e-4f);
          EXPECT_LE(q.y, 1 + 1e-4f);
        }
      }
    }
  }
}

TEST(IconShapes, RoundShapesStayInTheCentredSquareAndAnUnknownShapeIsTheRectangle) {
  // A rectangle twice as wide as high: its square spans half its width.
  for (const auto& piece : IconShapes::Pieces("circle", 0.5f, 1.f))
    for (const SDL_FPoint& q : piece.points) {
      EXPECT_GE(q.x, 0.25f - 1e-4f);
      EXPECT_LE(q.x, 0.75f + 1e-4f);
    }
  const auto rect = IconShapes::Pieces("no such shape", 0.5f, 1.f);
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect.front().points.size(), 4u);
  EXPECT_EQ(IconShapes::Pieces("", 1, 1).size(), 1u);
  EXPECT_TRUE(eng::Sprite::IsKnownShape("star"));
  EXPECT_FALSE(eng::Sprite::IsKnownShape("hexagon"));
  EXPECT_FALSE(eng::Sprite::IsKnownShape(""));
}

TEST(IconShapes, ASpriteWithAShapeKeepsItsOwnColour) {
  eng::Sprite plain, shaped;
  plain.set_name("coin");
  shaped.set_name("coin");
  shaped.shape = "coin";
  shaped.color = eng::Color(1, 0.8f, 0.2f, 1);
  EXPECT_TRUE(frontend::CanvasDrawer::SpriteColor(shaped).Equals(shaped.color));
  EXPECT_FALSE(frontend::CanvasDrawer::SpriteColor(plain).Equals(shaped.color));
}

// Screen pixels (1080 x 1920, from the bottom-left) of the picture's pixel.
SDL_Color AtScreen(const OffscreenTarget& t, int x, int y) { return t.At(x / 2, (1920 - y) / 2); }

// A 400 x 400 image at screen (340..740, 760..1160) with a sprite of the shape.
class ShapeDrawTest : public ::testing::Test {
 protected:
  void Draw(const std::string& sprite) {
    world.AddFile("assets/Icon.asset.json", sprite);
    world.Load(R"({"objects": [
      {"id": "canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Canvas"}], "children": [
        {"id": "icon", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [340, 760],
                                "size": [400, 400]},
         "components": [{"type": "Image", "fields": {"sprite": {"asset": "assets/Icon"}}}]}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    target.Draw();
  }
  SDL_Color Background() { return frontend::ToSdl(target.drawer().look().noCameraColor); }

  eng::testing::World world;
  OffscreenTarget target;
};

TEST_F(ShapeDrawTest, AStarIsDrawnAsAStarNotASquare) {
  Draw(R"({"type": "Sprite", "shape": "star", "color": [1, 0.85, 0, 1]})");
  const SDL_Color gold{255, 217, 0, 255};
  EXPECT_TRUE(Near(AtScreen(target, 540, 960), gold)) << "centre " << Describe(AtScreen(target, 540, 960));
  EXPECT_TRUE(Near(AtScreen(target, 540, 1150), gold)) << "top tip " << Describe(AtScreen(target, 540, 1150));
  EXPECT_TRUE(Near(AtScreen(target, 350, 1150), Background())) << "a corner of its rectangle stays empty";
  EXPECT_TRUE(Near(AtScreen(target, 540, 775), Background())) << "between the two lower tips";
  ASSERT_EQ(target.drawer().canvases().drawn().size(), 1u);
  EXPECT_TRUE(target.drawer().canvases().drawn().front().shape);
}

TEST_F(ShapeDrawTest, AVideoMarkShowsItsPlayTriangleInTheDetailColour) {
  Draw(R"({"type": "Sprite", "shape": "video", "color": [1, 0, 0, 1], "detailColor": [0, 0, 1, 1]})");
  // The triangle's middle (u 0.35, v 0.5) and the body beside it (u 0.1).
  EXPECT_TRUE(Near(AtScreen(target, 340 + 140, 960), SDL_Color{0, 0, 255, 255}))
      << Describe(AtScreen(target, 480, 960));
  EXPECT_TRUE(Near(AtScreen(target, 340 + 40, 960), SDL_Color{255, 0, 0, 255})) << Describe(AtScreen(target, 380, 960));
}

}  // namespace
