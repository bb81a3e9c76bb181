/*
 * Checks what the canvas drawer paints by loading small JSON scenes into a test world, drawing
 * them into an offscreen target and reading pixels back. Load steps the world one frame and draws
 * once, so it comes first in each fixture test; a test that then edits a component calls
 * target.Draw() before it reads again. The radial fill and sprite colour tests call the drawer's
 * static functions instead and compare no pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OffscreenTarget.h"
#include "engine/scene/MediaAssets.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "frontend/draw/CanvasDrawer.h"
#include "frontend/draw/SdlColor.h"

using frontend::testing::Describe;
using frontend::testing::Near;
using frontend::testing::OffscreenTarget;

namespace {

// Screen pixels (1080 x 1920, from the bottom-left) of the picture's pixel.
constexpr int kScale = 2;
int TargetX(int screenX) { return screenX / kScale; }
// Flips the axis as well as halving, since target rows count from the top: screen y 200 gives
// (1920 - 200) / 2 = 860.
int TargetY(int screenY) { return (1920 - screenY) / kScale; }

// An overlay canvas over the whole screen, no camera: the sky stays the
// "no camera" colour behind the UI.
class CanvasDrawerTest : public ::testing::Test {
 protected:
  // The strings are pasted into the JSON as they are: children lands inside the canvas's list,
  // while more follows the closed canvas object and so has to start with a comma.
  void Load(const std::string& children, const std::string& more = "") {
    world.Load(R"({"objects": [
      {"id": "canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Canvas"}], "children": [)" +
               children + "]}" + more + "]}");
    // A failed ASSERT returns from Load alone; the calling test goes on without this call's
    // drawing.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    target.Draw();
  }
  // An image whose rectangle spans screen pixels [x0, x1] x [y0, y1].
  static std::string Box(const std::string& id, int x0, int y0, int x1, int y1, const std::string& fields,
                         const std::string& extra = "", const std::string& children = "") {
    // With anchors and pivot at zero, pos is the offset from the parent's bottom-left corner, so
    // the numbers are screen pixels only for direct children of the canvas. extra follows the
    // Image inside the components array and needs a leading comma.
    return R"({"id": ")" + id + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [)" +
           std::to_string(x0) + ", " + std::to_string(y0) + R"(], "size": [)" + std::to_string(x1 - x0) + ", " +
           std::to_string(y1 - y0) + R"(]}, "components": [{"type": "Image", "fields": {)" + fields + "}}" + extra +
           "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
  }
  SDL_Color AtScreen(int x, int y) const { return target.At(TargetX(x), TargetY(y)); }
  SDL_Color Background() { return frontend::ToSdl(target.drawer().look().noCameraColor); }

  eng::testing::World world;
  OffscreenTarget target;
};

TEST_F(CanvasDrawerTest, ImagesShowTheirColourInTheirRectangle) {
  Load(Box("a", 100, 100, 300, 300, R"("color": [1, 0, 0, 1])"));
  EXPECT_TRUE(Near(AtScreen(200, 200), SDL_Color{255, 0, 0, 255})) << Describe(AtScreen(200, 200));
  EXPECT_TRUE(Near(AtScreen(320, 200), Background()));
  EXPECT_EQ(target.drawer().canvases().graphicsDrawn(), 1);
}

TEST_F(CanvasDrawerTest, CanvasGroupAlphaBlendsOverWhatLiesBelow) {
  Load(Box("under", 0, 0, 1080, 1920, R"("color": [0, 0, 0, 1])") + ", " +
       R"({"id": "group", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
           "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}], "children": [)" +
       Box("over", 100, 100, 300, 300, R"("color": [1, 1, 1, 1])") + "]}");
  // White at alpha 0.5 over black gives 0.5 * 255 + 0.5 * 0 = 127.5, about 128.
  EXPECT_TRUE(Near(AtScreen(200, 200), SDL_Color{128, 128, 128, 255})) << Describe(AtScreen(200, 200));
}

TEST_F(CanvasDrawerTest, MaskClipsWhatLiesBelowIt) {
  // The child, a rectangle relative to the mask's corner, reaches far out
  // on both sides.
  Load(Box("window", 400, 400, 600, 600, R"("color": [0, 0, 1, 1])",
           R"(, {"type": "Mask", "fields": {"showMaskGraphic": false}})",
           Box("wide", -400, 50, 600, 150, R"("color": [0, 1, 0, 1])")));
  // On the screen the child spans 400 - 400 = 0 to 400 + 600 = 1000 across and 450 to 550 up, so
  // this point lies in both rectangles.
  EXPECT_TRUE(Near(AtScreen(500, 500), SDL_Color{0, 255, 0, 255})) << Describe(AtScreen(500, 500));
  // Inside the child but left of the mask's edge at 400, so only clipping can leave the background
  // here.
  EXPECT_TRUE(Near(AtScreen(300, 500), Background())) << "outside the mask: " << Describe(AtScreen(300, 500));
  // Inside the mask but below the child, which starts at 450; blue here would mean the window's
  // image was painted.
  EXPECT_TRUE(Near(AtScreen(500, 420), Background())) << "the mask's own graphic is hidden";
}

TEST_F(CanvasDrawerTest, HigherSortOrderDrawsOnTop) {
  Load(Box("low", 100, 100, 300, 300, R"("color": [1, 0, 0, 1])"),
       R"(, {"id": "top", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [)" +
           Box("high", 100, 100, 300, 300, R"("color": [0, 1, 0, 1])") + "]}");
  EXPECT_TRUE(Near(AtScreen(200, 200), SDL_Color{0, 255, 0, 255}));
  // The first canvas sets no order, so the test relies on its default lying between -5 and 5. No
  // frame runs before the redraw: the draw itself has to pick up the new value.
  world.FindObject("top")->GetComponent<eng::Canvas>()->sortingOrder = -5;
  target.Draw();
  EXPECT_TRUE(Near(AtScreen(200, 200), SDL_Color{255, 0, 0, 255}));
}

TEST_F(CanvasDrawerTest, FilledImagesShowTheirFillAmount) {
  Load(Box("bar", 100, 100, 500, 200,
           R"("color": [1, 1, 1, 1], "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5)"));
  // Half of the 400 pixel wide bar is 100 to 300, so 200 is filled and 400 is not; filled from the
  // right it is 300 to 500 and the two swap.
  EXPECT_TRUE(Near(AtScreen(200, 150), SDL_Color{255, 255, 255, 255}));
  EXPECT_TRUE(Near(AtScreen(400, 150), Background()));
  world.FindObject("bar")->GetComponent<eng::Image>()->fillOrigin = 1;  // from the right
  target.Draw();
  EXPECT_TRUE(Near(AtScreen(200, 150), Background()));
  EXPECT_TRUE(Near(AtScreen(400, 150), SDL_Color{255, 255, 255, 255}));
}

// Shoelace formula: cross products of neighbouring corners, the last wrapping to the first. The
// absolute value makes the winding irrelevant, so clockwise and anticlockwise fills compare alike.
// An empty list gives 0.
double Area(const std::vector<SDL_FPoint>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const SDL_FPoint& u = p[i];
    const SDL_FPoint& v = p[(i + 1) % p.size()];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return std::fabs(a) / 2;
}

TEST_F(CanvasDrawerTest, RadialFillsCoverTheirShareOfTheRectangle) {
  Load("");
  eng::Image* img = world.FindObject("canvas")->AddComponent<eng::Image>();
  img->type = eng::Image::Type::Filled;
  for (auto method :
       {eng::Image::FillMethod::Radial90, eng::Image::FillMethod::Radial180, eng::Image::FillMethod::Radial360})
    for (int origin = 0; origin < 4; ++origin)
      for (bool clockwise : {true, false})
        for (float fill : {0.25f, 0.5f, 1.f}) {
          img->fillMethod = method;
          img->fillOrigin = origin;
          img->fillClockwise = clockwise;
          img->fillAmount = fill;
          const auto poly = frontend::CanvasDrawer::FillPolygon(*img);
          SCOPED_TRACE(std::to_string(static_cast<int>(method)) + " origin " + std::to_string(origin));
          for (const SDL_FPoint& q : poly) {
            EXPECT_GE(q.x, -1e-4f);
            EXPECT_LE(q.x, 1 + 1e-4f);
            EXPECT_GE(q.y, -1e-4f);
            EXPECT_LE(q.y, 1 + 1e-4f);
          }
          // A quarter, half or whole of a centred square fan is that share
          // of the area only for symmetric cuts; 0.5 and 1 always are.
          if (fill != 0.25f || method == eng::Image::FillMethod::Radial360) {
            // A quarter of a Radial90 sweep is 22.5 degrees; from the corner of a unit square that
            // wedge covers tan(22.5) / 2, about 0.207, too far from 0.25 for this tolerance.
            EXPECT_NEAR(Area(poly), fill, 0.02);
          }
        }
  img->fillAmount = 0;
  EXPECT_TRUE(frontend::CanvasDrawer::FillPolygon(*img).empty());
}

TEST_F(CanvasDrawerTest, TextsAreDrawnInTheirColourAndPlace) {
  Load(
      R"({"id": "t", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [100, 1000], "size": [880, 200]},
           "components": [{"type": "Text", "fields": {"text": "<b>HELLO</b>", "fontSize": 120, "alignment": "MiddleCenter", "color": [1, 1, 0, 1]}}]})");
  int yellow = 0, outside = 0;
  for (int y = 0; y < OffscreenTarget::kHeight; y += 2)
    for (int x = 0; x < OffscreenTarget::kWidth; x += 2) {
      if (!Near(target.At(x, y), SDL_Color{255, 255, 0, 255}, 30)) continue;
      // TargetY(1200) = 360 is the top edge and TargetY(1000) = 460 the bottom one, so the higher
      // screen value is the lower bound.
      const bool inside = x >= TargetX(100) && x <= TargetX(980) && y >= TargetY(1200) && y <= TargetY(1000);
      (inside ? yellow : outside) += 1;
    }
  // Sampling every second column and row sees one pixel in four, so 200 hits stand for roughly 800
  // pixels.
  EXPECT_GT(yellow, 200);
  EXPECT_EQ(outside, 0);
}

TEST(CanvasSpriteColour, PlaceholderColourDependsOnTheSpriteName) {
  eng::Sprite a, b;
  a.set_name("coin");
  b.set_name("gem");
  EXPECT_FALSE(frontend::CanvasDrawer::SpriteColor(a).Equals(frontend::CanvasDrawer::SpriteColor(b)));
  EXPECT_TRUE(frontend::CanvasDrawer::SpriteColor(a).Equals(frontend::CanvasDrawer::SpriteColor(a)));
  b.set_name("coin");
  b.color = eng::Color(0.5f, 0.5f, 0.5f, 1);
  // The same name gives the same base colour, which the sprite's own colour scales: 0.5 halves the
  // red. a keeps its default colour as the reference.
  EXPECT_NEAR(frontend::CanvasDrawer::SpriteColor(b).r, frontend::CanvasDrawer::SpriteColor(a).r * 0.5f, 1e-5f);
}

}  // namespace
