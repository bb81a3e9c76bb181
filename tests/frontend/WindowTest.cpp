// The real window, when a display is present (CTest runs these under Xvfb):
// what it shows and what a click in it does.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/storage/PrefsStore.h"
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

// The pixels of a PNG; none when it cannot be read.
std::vector<Uint32> WindowPixels(const std::string& file, int& w, int& h) {
  std::vector<Uint32> out;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  w = s->w;
  h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

// The armory in the game's window, as a player at the third level opens it
// from the menu: the card grid, and a bomb's page after a tap on its card.
// Each picture holds a drawn screen (the checks of the level's pictures),
// and the page is not the grid.
TEST(WindowTest, DrawsTheArmoryGridAndAnItemPage) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const std::string dir = std::string(BOMBRUN_BINARY_DIR) + "/window-armory-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto run = [&dir](const std::string& name, const std::string& script) {
    const std::string player = dir + "/" + name;
    std::filesystem::create_directories(player);
    {
      auto prefs = eng::PrefsStore::OpenFile(player + "/prefs.sqlite3");
      prefs->SetInt("levelNoPref", 2);
      prefs->SetInt("cashPref", 150);
    }
    const std::string input = dir + "/" + name + ".txt";
    std::ofstream(input) << "0.0 interstitial none\n" << script;
    const std::string shot = dir + "/" + name + ".png";
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(BOMBRUN_EXE) + " --seconds 3 --input " + input +
                            " --screenshot " + shot + " --data-dir " + player + " >" + dir + "/" + name + ".log 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return shot;
  };
  const std::string grid = run("grid", "1.5 click /HUD/Canvas/Menu/ArmoryMenu/ArmoryButton\n");
  const std::string page = run("page",
                               "1.5 click /HUD/Canvas/Menu/ArmoryMenu/ArmoryButton\n"
                               "2.0 click /HUD/Canvas/Armory/ArmoryPanel/Bomb0\n");
  int w = 0, h = 0;
  const std::vector<Uint32> a = WindowPixels(grid, w, h);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  const std::vector<Uint32> b = WindowPixels(page, w, h);
  ASSERT_EQ(b.size(), a.size());
  for (const std::vector<Uint32>* p : {&a, &b}) {
    EXPECT_GT(std::set<Uint32>(p->begin(), p->end()).size(), 200u) << "blank";
    std::map<Uint32, std::size_t> counts;
    std::size_t most = 0;
    for (Uint32 px : *p) most = std::max(most, ++counts[px]);
    EXPECT_LT(static_cast<double>(most) / static_cast<double>(p->size()), 0.7) << "one colour fills the picture";
  }
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  EXPECT_GT(differing, a.size() / 5) << "the page looks like the grid";
  // The grid's first bomb card: its cash button's yellow at the card's place.
  const Uint32 button = a[static_cast<std::size_t>(169 * 540 + 73)];
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  SDL_Color c;
  SDL_GetRGBA(button, format, &c.r, &c.g, &c.b, &c.a);
  SDL_FreeFormat(format);
  EXPECT_GT(c.r, 170);
  EXPECT_GT(c.g, 130);
  EXPECT_LT(c.b, 100);
  // The page's picture and its first ability icon are drawn shapes, not
  // filled squares: the corners of their squares show what lies behind.
  auto at = [&b](int x, int y) { return b[static_cast<std::size_t>(y * 540 + x)]; };
  EXPECT_EQ(at(208, 183), at(150, 160)) << "the picture's corner shows the frame";
  EXPECT_NE(at(262, 262), at(150, 160)) << "the bomb itself is drawn";
  EXPECT_EQ(at(52, 442), at(44, 460)) << "the icon's corner shows the ability row";
  EXPECT_NE(at(70, 460), at(44, 460)) << "the icon itself is drawn";
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
