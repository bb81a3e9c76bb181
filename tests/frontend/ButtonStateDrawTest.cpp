// What the window draws for a button that cannot be pressed: its own graphic
// faded by the button's disabled tint over what lies below, its label as it
// is; a pressable button in its own colour.
#include <gtest/gtest.h>

#include <string>

#include "OffscreenTarget.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "frontend/draw/SdlColor.h"

using frontend::testing::Describe;
using frontend::testing::Near;
using frontend::testing::OffscreenTarget;

namespace {

// The picture's pixel at a screen pixel of the 1080 x 1920 screen.
SDL_Color AtScreenPixel(const OffscreenTarget& target, int x, int y) { return target.At(x / 2, (1920 - y) / 2); }

}  // namespace

TEST(ButtonStateDrawTest, AButtonThatCannotBePressedIsDrawnFadedAndAPressableOneInItsColour) {
  eng::testing::World world;
  OffscreenTarget target;
  world.Load(R"({"objects": [
    {"id": "canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Canvas"}], "children": [
      {"id": "pay", "name": "Pay", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [300, 200]},
       "components": [{"type": "Image", "fields": {"color": [0.2, 0.8, 0.3, 1]}}, {"type": "Button"}]},
      {"id": "short", "name": "Short", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [500, 100], "size": [300, 200]},
       "components": [{"type": "Image", "fields": {"color": [0.2, 0.8, 0.3, 1]}}, {"type": "Button", "fields": {"interactable": false}}]}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(1);
  target.Draw();
  const SDL_Color pay = AtScreenPixel(target, 250, 200), shortOfCash = AtScreenPixel(target, 650, 200);
  EXPECT_TRUE(Near(pay, SDL_Color{51, 204, 77, 255})) << Describe(pay);
  const eng::Color tint = world.Find<eng::Button>("Short")->disabledColor;
  const eng::Color back = target.drawer().look().noCameraColor;
  const eng::Color own(0.2f, 0.8f, 0.3f, 1);
  const eng::Color want = eng::Color(own.r * tint.r, own.g * tint.g, own.b * tint.b, 1) * tint.a + back * (1 - tint.a);
  EXPECT_TRUE(Near(shortOfCash, frontend::ToSdl(eng::Color(want.r, want.g, want.b, 1)))) << Describe(shortOfCash);
  EXPECT_LT(shortOfCash.g + 40, pay.g) << "the button the player cannot pay is plainly darker";
}
