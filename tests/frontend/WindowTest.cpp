// The real window, when a display is present (CTest runs these under Xvfb):
// what it shows and what a click in it does.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "frontend/SdlFrontEnd.h"

namespace {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

TEST(WindowTest, ShowsTheSceneAndTurnsAClickIntoATouch) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  eng::testing::World world;
  world.AddFile("assets/Cube.asset.json", R"({"type": "Mesh", "shape": "cube"})");
  world.AddFile("assets/Red.asset.json", R"({"type": "Material", "color": [1, 0, 0, 1]})");
  world.Load(R"({"objects": [
    {"id": "cam", "tag": "MainCamera", "transform": {"p": [0, 0, -5]}, "components": [{"type": "Camera"}]},
    {"id": "sun", "components": [{"type": "Light"}]},
    {"id": "c", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Cube"}}},
                               {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Red"}]}}]}]})");
  world.Frames(1);

  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  window.DrawFrame();

  const std::string file = std::string(BOMBRUN_BINARY_DIR) + "/window-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(window.SaveScreenshot(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  const Uint32 centre = static_cast<const Uint32*>(shot->pixels)[480 * (shot->pitch / 4) + 270];
  SDL_Color c;
  SDL_GetRGBA(centre, shot->format, &c.r, &c.g, &c.b, &c.a);
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.g, 40);
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);

  // A press of the left button in the window is the first finger.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 270;
  press.button.y = 480;
  SDL_PushEvent(&press);
  EXPECT_TRUE(window.PollEvents(world.input()));
  world.Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.y, 960.f);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.PollEvents(world.input()));
}

}  // namespace
