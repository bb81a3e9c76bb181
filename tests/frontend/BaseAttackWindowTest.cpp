// Enemy attacks in the real window, when a display is present (CTest runs
// the window tests under Xvfb): attacker planes over the base dropping
// bombs, the shield dome fading once it is hit, the damaged buildings, the
// opponents' bubbles, and the opponent card of an attack level.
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
#include "base/attack/BaseAttacker.h"
#include "base/attack/BaseProjectile.h"
#include "base/attack/OponnentManager.h"
#include "engine/core/Lookup.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "frontend/SdlFrontEnd.h"
#include "tests/support/ProjectData.h"

namespace {

// A DISPLAY variable that is set but empty counts as no display.
bool AttackWindowHasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Reads the scene from the source tree; a file that cannot be opened yields an empty string
// without an error here.
std::string AttackSceneFile(const std::string& name) {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/" + name + ".scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Draws a frame, saves it, loads the picture back and counts the pixels that `match` accepts. It
// returns -1 when the picture cannot be loaded, which no real count can be. The file stays on
// disk, and a later call with the same name replaces it.
int AttackPixels(frontend::SdlFrontEnd& window, const std::string& file, const std::function<bool(SDL_Color)>& match) {
  std::string error;
  window.DrawFrame();
  EXPECT_TRUE(window.SaveScreenshot(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return -1;
  // Converting to one 32-bit format allows each pixel to be read as a Uint32, whatever format the
  // loader chose.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  int n = 0;
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x) {
      SDL_Color c;
      // The pitch is in bytes and may include padding, so a row is stepped by pitch / 4 pixels and
      // not by the width.
      SDL_GetRGBA(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &c.r, &c.g, &c.b,
                  &c.a);
      n += match(c) ? 1 : 0;
    }
  SDL_FreeSurface(shot);
  return n;
}

TEST(WindowTest, ShowsAttackersBombingTheBaseTheShieldFadingAndTheDamagedBuildings) {
  if (!AttackWindowHasDisplay()) GTEST_SKIP() << "no display";
  // The comma expression lets a static bool carry the call, so repeating this test in one process
  // does not register again.
  [[maybe_unused]] static const bool registered = (bombrun::RegisterGameTypes(), true);
  // The process id keeps the folders of test runs going on side by side apart.
  const std::string root = std::string(BOMBRUN_BINARY_DIR) + "/window-base-attack-" + std::to_string(getpid());
  std::filesystem::create_directories(root);
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = root;
  eng::testing::World world(cfg);
  world.clock().SetLocal(2026, 12, 27, 10, 0, 0);
  // Three buildings, one shield, two attacks waiting.
  eng::Prefs::SetInt("levelNoPref", 10);
  eng::Prefs::SetInt("PlayerBasePartNoPref", 3);
  eng::Prefs::SetInt("shieldNoPref", 1);
  eng::Prefs::SetInt("isBaseDangerpref", 1);
  eng::Prefs::SetInt("BaseAttackLeftNoPref", 2);
  // The prefs above must be stored before this load, because the base takes its buildings, shield
  // and waiting attacks from them.
  world.Load(AttackSceneFile("Base"));
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  auto* base = world.Find<Base>("/Base");
  ASSERT_TRUE(base);

  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  // The red roofs of intact buildings, the shield's pale blue, the dark
  // attacker planes.
  auto roofs = [](SDL_Color c) { return c.r > 130 && c.g < 70 && c.b < 70; };
  auto dark = [](SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 70; };
  world.Seconds(0.5f);
  // The reference counts are taken at 0.5 s, before the first attack is due, while the roofs are
  // whole.
  const int roofsBefore = AttackPixels(window, root + "/start.png", roofs);
  ASSERT_TRUE(base->_shields[0]->_rendererCached->enabled()) << "the shield stands";
  const int darkBefore = AttackPixels(window, root + "/start.png", dark);

  // The first attack (at 1.5 s) sends an attacker at the shield.
  world.Seconds(1.0f);
  int attackersSeen = 0;
  int darkMost = 0;
  // Covers 30 x 0.1 = 3 s, from 1.5 s to 4.5 s. The highest values are kept because an attacker
  // may be gone again by the end of the loop.
  for (int i = 0; i < 30; ++i) {
    world.Seconds(0.1f);
    attackersSeen = std::max(attackersSeen, static_cast<int>(eng::Object::FindObjectsOfType<BaseAttacker>().size()));
    // A screenshot is slow, so one is taken at every fifth step only: i = 0, 5, 10, 15, 20 and 25,
    // six in all.
    if (i % 5 == 0) darkMost = std::max(darkMost, AttackPixels(window, root + "/flight.png", dark));
  }
  EXPECT_GE(attackersSeen, 1);
  // The scene has dark pixels of its own, so the plane must add more than 500 to the earlier
  // count.
  EXPECT_GT(darkMost, darkBefore + 500) << "an attacker plane flies over the base";
  EXPECT_TRUE(base->_shields[0]->isDamaged) << "its bomb hit the shield";
  // Read after the hit and compared 0.6 s later, which shows the shield's value still falling.
  const float shown = base->_shields[0]->_currentShieldHealth;
  world.Seconds(0.6f);
  EXPECT_LT(base->_shields[0]->_currentShieldHealth, shown) << "the dome fades";

  // The final attack damages the buildings.
  world.Seconds(6);
  // All three buildings set up through the prefs must have been hit before the roofs are counted
  // again.
  ASSERT_EQ(base->attackedBaseNoPref, 3);
  const int roofsAfter = AttackPixels(window, root + "/damaged.png", roofs);
  // Asking for less than half leaves room for red that is not a roof: from 1000 pixels, at most
  // 499 may remain.
  EXPECT_LT(roofsAfter, roofsBefore / 2) << "the buildings are ruins: " << roofsBefore << " -> " << roofsAfter;
  EXPECT_FALSE(base->_shields[0]->_rendererCached->enabled()) << "the shield is gone";
  std::filesystem::remove_all(root);
}

TEST(WindowTest, ShowsTheOpponentCardOfAnAttackLevel) {
  if (!AttackWindowHasDisplay()) GTEST_SKIP() << "no display";
  [[maybe_unused]] static const bool registered = (bombrun::RegisterGameTypes(), true);
  const std::string root = std::string(BOMBRUN_BINARY_DIR) + "/window-opponent-" + std::to_string(getpid());
  std::filesystem::create_directories(root);
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = root;
  eng::testing::World world(cfg);
  eng::Prefs::SetInt("levelNoPref", 10);
  world.Load(AttackSceneFile("Attack"));
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  world.Seconds(1.5f);
  auto* panel = world.Find<OponnentManager>("/OpponentPanel");
  if (!panel) {
    // Without a panel at the root path, any instance in the scene will do; the loop keeps the last
    // one found.
    for (OponnentManager* m : eng::Object::FindObjectsOfType<OponnentManager>()) panel = m;
  }
  ASSERT_TRUE(panel);
  // Settled on the opponent: its name on the card, the bar turned orange.
  EXPECT_FALSE(panel->enemyName->text.empty());
  auto orange = [](SDL_Color c) { return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 70; };
  const int bar = AttackPixels(window, root + "/card.png", orange);
  // The match takes in a range of oranges, so the check rests on a large area and not on an exact
  // shade.
  EXPECT_GT(bar, 20000) << "the card's bar fills a good part of the screen";
  std::filesystem::remove_all(root);
}

}  // namespace
