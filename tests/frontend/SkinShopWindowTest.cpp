// The hangar in the real window (under Xvfb): the skin cards, the preview
// stage's picture of the equipped plane in the preview area (not one
// colour), the plane turning under a drag, the greyed preview of a skin not
// owned, and coins flying to the cash counter over the screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "frontend/SdlFrontEnd.h"
#include "run/hud/IngameUI.h"
#include "shop/shopmanager.h"
#include "shop/skins/shopItems.h"
#include "shop/stage/shopObj.h"
#include "tests/frontend/WindowShot.h"
#include "tests/support/ProjectData.h"

namespace {

bool ShopDisplayPresent() { return frontend::testing::WindowDisplayPresent(); }

// The preview area in the 540 x 960 window.
constexpr int kPreviewX0 = 50, kPreviewY0 = 150, kPreviewX1 = 490, kPreviewY1 = 490;

struct ShopShot : frontend::testing::WindowShot {
  int LightPixels(int x0, int y0, int x1, int y1, int floor = 200) const {
    return WindowShot::LightPixels(x0, y0, x1, y1, floor);
  }
  // Distinct colours and the mean brightness of the preview area.
  int PreviewColours() const {
    std::set<Uint32> seen;
    for (int y = kPreviewY0; y < kPreviewY1; y += 2)
      for (int x = kPreviewX0; x < kPreviewX1; x += 2) {
        const SDL_Color c = At(x, y);
        seen.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
      }
    return static_cast<int>(seen.size());
  }
  double PreviewBrightness() const {
    double sum = 0;
    int n = 0;
    for (int y = kPreviewY0; y < kPreviewY1; y += 2)
      for (int x = kPreviewX0; x < kPreviewX1; x += 2, ++n) {
        const SDL_Color c = At(x, y);
        sum += c.r + c.g + c.b;
      }
    return sum / n;
  }
  int DifferentFrom(const ShopShot& other) const {
    int n = 0;
    for (int y = kPreviewY0; y < kPreviewY1; ++y)
      for (int x = kPreviewX0; x < kPreviewX1; ++x) {
        const SDL_Color a = At(x, y), b = other.At(x, y);
        n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
      }
    return n;
  }
  // Gold pixels (the coins) anywhere.
  // Gold pixels below the strip of the currency counters along the top
  // (whose coin and ticket icons are gold themselves).
  int GoldPixels() const {
    int n = 0;
    for (int y = surface->h / 16; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        const SDL_Color c = At(x, y);
        n += c.r > 200 && c.g > 150 && c.g < 235 && c.b < 90 ? 1 : 0;
      }
    return n;
  }
};

void CaptureShop(frontend::SdlFrontEnd& window, ShopShot& shot) {
  frontend::testing::CaptureWindow(window, shot, "shop-window");
}

TEST(WindowTest, ShowsTheHangarItsCardsAndThePreviewStageTurningGreyingAndTheCoinFlight) {
  if (!ShopDisplayPresent()) GTEST_SKIP() << "no display";
  static const bool registered = [] {
    bombrun::RegisterGameTypes();
    return true;
  }();
  (void)registered;
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(2);
  auto* shop = world.Find<shopmanager>("ShopManager");
  ASSERT_TRUE(shop && shop->sO);
  shop->selectedPlaneNo = 3;  // the equipped plane

  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;

  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/ShopButton"));
  world.Seconds(0.5f);
  ShopShot hangar;
  CaptureShop(window, hangar);
  EXPECT_EQ(shop->sO->jetno, 3) << "the stage shows the equipped plane";
  EXPECT_TRUE(world.FindObject("ShopStage/Turntable/Planes/Plane3")->activeInHierarchy());
  // The five cards of the open tab, each with its name.
  for (int i = 0; i < 5; ++i) EXPECT_GT(hangar.LightPixels(80 + 95 * i - 40, 690, 80 + 95 * i + 40, 716), 20) << i;
  // The stage's picture in the preview area: a plane on its stand, not one
  // colour.
  EXPECT_GT(hangar.PreviewColours(), 20);

  // A drag over the preview turns the plane.
  const eng::Quat before = shop->sO->rotParent->localRotation();
  world.input().MouseDown(0, eng::Vec2(540, 1280));
  world.Frames(2);
  for (int x = 560; x <= 900; x += 40) {
    world.input().MouseMove(eng::Vec2(static_cast<float>(x), 1280));
    world.Frames(1);
  }
  world.input().MouseUp(0);
  world.Frames(2);
  EXPECT_FALSE(shop->sO->rotParent->localRotation() == before) << "the turntable turned";
  ShopShot turned;
  CaptureShop(window, turned);
  EXPECT_GT(turned.DifferentFrom(hangar), 300) << "the picture shows the plane turned";

  // A skin not owned previews greyed.
  ASSERT_TRUE(world.Click("/HUD/Canvas/ShopPanel/CommonSkins/CommonSkin1"));
  world.Frames(2);
  ShopShot locked;
  CaptureShop(window, locked);
  EXPECT_LT(locked.PreviewBrightness(), turned.PreviewBrightness() - 60) << "the locked look greys the preview";
  EXPECT_GT(locked.PreviewColours(), 10);

  // Coins fly from the middle of the screen to the cash counter.
  EXPECT_LT(turned.GoldPixels(), 400);
  shop->PlayCashPart(eng::Vec2(540, 960), 100, false);
  world.Seconds(0.55f);
  ShopShot coins;
  CaptureShop(window, coins);
  EXPECT_GT(coins.GoldPixels(), turned.GoldPixels() + 150) << "the coins over the hangar";
}

}  // namespace
