// The player base in the real window, when a display is present (CTest runs
// the window tests under Xvfb): the building under construction rising as
// bricks arc in, the progress bar, and the label of a browsed environment.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameTypes.h"
#include "base/Base.h"
#include "base/PlayerBase.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "frontend/SdlFrontEnd.h"
#include "tests/support/ProjectData.h"

namespace {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

std::string BaseScene() {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Base.scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pixels of the window's picture for which `match` holds.
int CountPixels(frontend::SdlFrontEnd& window, const std::string& file, const std::function<bool(SDL_Color)>& match) {
  std::string error;
  window.DrawFrame();
  EXPECT_TRUE(window.SaveScreenshot(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return -1;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  int n = 0;
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x) {
      SDL_Color c;
      SDL_GetRGBA(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &c.r, &c.g, &c.b,
                  &c.a);
      n += match(c) ? 1 : 0;
    }
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
  return n;
}

bool Near(SDL_Color c, int r, int g, int b, int tolerance) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

TEST(WindowTest, ShowsThePlayerBaseRisingAsBricksArcInAndTheBrowsedEnvironmentsLabel) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  // This program registers the game's types once (see GameScreensWindowTest).
  [[maybe_unused]] static const bool registered = (bombrun::RegisterGameTypes(), true);
  const std::string root = std::string(BOMBRUN_BINARY_DIR) + "/window-base-" + std::to_string(getpid());
  std::filesystem::create_directories(root);
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = root;
  eng::testing::World world(cfg);
  // The second building of the first environment, under way.
  eng::Prefs::SetInt("brickNoPref", 300);
  eng::Prefs::SetInt("PlayerBasePartNoPref", 1);
  eng::Prefs::SetInt("PlayerBaseHealthPref", 40);
  eng::Prefs::SetInt("prevBaseHealthpref", 185);
  eng::Prefs::SetInt("baseLevelNopref", 1);
  eng::Prefs::SetInt("boostNoPref", 1);
  eng::Prefs::SetInt("brickValPref", 2);
  world.Load(BaseScene());
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(2);
  auto* pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
  auto* base = world.Find<Base>("/Base");
  ASSERT_TRUE(pb && base);

  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  auto wall = [](SDL_Color c) { return c.r > 120 && c.r > c.g + 40 && c.g > c.b + 20 && c.b > 30; };
  const int before = CountPixels(window, root + "/before.png", wall);

  for (int i = 0; i < 40; ++i) {
    pb->SpawnBrick();
    world.Frames(1);
  }
  const float progress = base->_baseBuildings[1]->buildProgress;
  EXPECT_GT(progress, 0.3f);
  const int after = CountPixels(window, root + "/after.png", wall);
  EXPECT_GT(after, before + 200) << "the building rose and bricks are in the air";

  // The next environment, browsed: "LOCKED !" in red.
  base->NextSubBase();
  world.Seconds(1.5f);
  const int red = CountPixels(window, root + "/locked.png", [](SDL_Color c) { return Near(c, 255, 0, 0, 30); });
  EXPECT_GT(red, 300);
  std::filesystem::remove_all(root);
}

}  // namespace
