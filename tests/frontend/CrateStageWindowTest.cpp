// The crate on the preview stage, in the real window (under Xvfb): the crate
// screen shows the stage camera's picture of the crate (not one colour, the
// crate's wood in it), the tap swings its lid open, it shrinks away before
// the cards, and a crate of another kind wears its own colour. The crate
// example script, run with --screenshot, draws the crate in the same place.
// Also the plane page's SKINS button, drawn with its label, and the page
// drawn again after the skin shop closes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/testing/World.h"
#include "frontend/SdlFrontEnd.h"
#include "run/hud/IngameUI.h"
#include "tests/frontend/WindowShot.h"
#include "tests/support/ProjectData.h"

namespace {

// The crate picture in the 540 x 960 window: 360 x 280 around (270, 405).
constexpr int kCrateX0 = 92, kCrateY0 = 267, kCrateX1 = 448, kCrateY1 = 543;

using PixelTest = std::function<bool(SDL_Color)>;

bool Wood(SDL_Color c) { return c.r > 110 && c.r < 230 && c.g > 55 && c.g < c.r - 35 && c.b < c.g - 20; }
bool Red(SDL_Color c) { return c.r > 120 && c.g < 80 && c.b < 80; }
bool Gold(SDL_Color c) { return c.r > 220 && c.g > 180 && c.b < 140; }
// The crate screen's own dark blue, seen where the stage's picture is clear.
bool ScreenBlue(SDL_Color c) { return c.r < 40 && c.g < 40 && c.b > 25 && c.b < 60; }

struct CrateShot : frontend::testing::WindowShot {
  int Count(const PixelTest& test, int x0 = kCrateX0, int y0 = kCrateY0, int x1 = kCrateX1, int y1 = kCrateY1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  int Colours() const {
    std::set<Uint32> seen;
    for (int y = kCrateY0; y < kCrateY1; y += 2)
      for (int x = kCrateX0; x < kCrateX1; x += 2) {
        const SDL_Color c = At(x, y);
        seen.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
      }
    return static_cast<int>(seen.size());
  }
  int DifferentFrom(const CrateShot& other, int x0 = kCrateX0, int y0 = kCrateY0, int x1 = kCrateX1,
                    int y1 = kCrateY1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const SDL_Color a = At(x, y), b = other.At(x, y);
        n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
      }
    return n;
  }
};

class CrateStageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!frontend::testing::WindowDisplayPresent()) GTEST_SKIP() << "no display";
    [[maybe_unused]] static const bool registered = (bombrun::RegisterGameTypes(), true);
  }
  void Boot() {
    world_ = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    eng::Prefs::SetInt("levelNoPref", 2);
    eng::Prefs::SetInt("levelprogressNo", 2);
    eng::Prefs::SetInt("cashPref", 150);
    ASSERT_TRUE(world_->BootFromData());
    world_->Seconds(1.5f);
    frontend::FrontEndOptions options;
    options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
    window_ = std::make_unique<frontend::SdlFrontEnd>(options);
    std::string error;
    ASSERT_TRUE(window_->Open(error)) << error;
  }
  void Capture(CrateShot& shot) { frontend::testing::CaptureWindow(*window_, shot, "crate-window"); }

  std::unique_ptr<eng::testing::World> world_;
  std::unique_ptr<frontend::SdlFrontEnd> window_;
};

TEST_F(CrateStageWindow, TheCrateStandsOnTheStageOpensAndShrinksAwayAndEachKindHasItsColour) {
  Boot();
  auto* hud = world_->Find<IngameUI>("HUD");
  ASSERT_NE(hud, nullptr);
  hud->OpenLootBox(0, false);
  world_->Seconds(1);
  CrateShot closed;
  Capture(closed);
  EXPECT_GT(closed.Colours(), 12) << "the stage's picture, not one colour";
  EXPECT_GT(closed.Count(Wood), 3000) << "the wooden star crate";
  EXPECT_GT(closed.Count(Gold, 40, 20, 500, 90), 300) << "the title over it";
  // Beside the crate the picture is clear: the screen's own colour shows.
  EXPECT_GT(closed.Count(ScreenBlue, kCrateX0, kCrateY0, kCrateX0 + 40, kCrateY1), 40 * (kCrateY1 - kCrateY0) * 9 / 10);

  ASSERT_TRUE(world_->Click("HUD/Canvas/LootCrate/Crate"));
  world_->Seconds(0.9f);
  CrateShot open;
  Capture(open);
  EXPECT_GT(open.DifferentFrom(closed), 1500) << "the lid swung open";
  EXPECT_GT(open.Count(Wood), 1500);

  world_->Seconds(1.5f);
  CrateShot gone;
  Capture(gone);
  EXPECT_LT(gone.Count(Wood), 50) << "the crate shrank away before the cards";
  // Nothing of the stage under the cards: below them the screen's colour.
  EXPECT_GT(gone.Count(ScreenBlue, kCrateX0, 340, kCrateX1, kCrateY1),
            (kCrateX1 - kCrateX0) * (kCrateY1 - 340) * 9 / 10);

  world_->Seconds(3);
  hud->OpenLootBox(2, true);
  world_->Seconds(1);
  CrateShot red;
  Capture(red);
  EXPECT_GT(red.Count(Red), 3000) << "the red crate, whole and closed again";
  EXPECT_LT(red.Count(Wood), 50);
}

TEST_F(CrateStageWindow, ThePlanePageShowsItsSkinsButtonAndIsBackAfterTheSkinShop) {
  Boot();
  ASSERT_TRUE(world_->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  ASSERT_TRUE(world_->Click("/HUD/Canvas/Armory/ArmoryPanel/Plane0"));
  world_->Seconds(1);
  CrateShot page;
  Capture(page);
  // SKINS at the top right of the page: canvas (380, 900), 260 x 90.
  EXPECT_GT(page.LightPixels(400, 12, 520, 48), 60) << "the SKINS label";
  ASSERT_TRUE(world_->Click("/HUD/Canvas/Armory/ItemPage/Skins"));
  world_->Seconds(0.5f);
  CrateShot shop;
  Capture(shop);
  EXPECT_GT(shop.DifferentFrom(page, 0, 0, 540, 960), 40000) << "the skin shop over the page";
  ASSERT_TRUE(world_->Click("/HUD/Canvas/ShopPanel/Close"));
  world_->Seconds(0.5f);
  CrateShot back;
  Capture(back);
  EXPECT_LT(back.DifferentFrom(page, 0, 100, 540, 960), 2000) << "the same page again";
  EXPECT_GT(back.LightPixels(400, 12, 520, 48), 60);
}

// The crate example script as a player meets it (the third level won, the
// crate after the win panel), drawn offscreen by the game itself.
TEST_F(CrateStageWindow, TheCrateScriptsScreenshotShowsTheCrateOnTheStage) {
  const std::string dir = std::string(BOMBRUN_BINARY_DIR) + "/crate-shot-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/player");
  {
    auto prefs = eng::PrefsStore::OpenFile(dir + "/player/prefs.sqlite3");
    prefs->SetInt("levelNoPref", 2);
    prefs->SetInt("levelprogressNo", 2);
  }
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/data/";
  const std::string png = dir + "/crate.png";
  const std::string cmd = std::string(BOMBRUN_EXE) + " --seconds 53.5 --data-dir " + dir + "/player --remote " + data +
                          "crate.remote.json --input " + data + "crate.input.txt --screenshot " + png +
                          " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  CrateShot shot;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot.surface, nullptr);
  EXPECT_GT(shot.Colours(), 12);
  EXPECT_GT(shot.Count(Wood), 3000) << "the crate on the stage in " << png;
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
