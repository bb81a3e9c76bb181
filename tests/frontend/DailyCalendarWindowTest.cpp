// The daily calendar in the real window (under Xvfb): the nine tiles with
// day 1 available and its claim button, the claim window of a money day with
// its amount and its two buttons, and the countdown after the claim.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "frontend/SdlFrontEnd.h"
#include "tests/support/ProjectData.h"

namespace {

bool DisplayPresent() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

struct Shot {
  SDL_Surface* surface = nullptr;
  ~Shot() {
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Color At(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Light pixels (text) in a box: each channel above `floor`.
  int LightPixels(int x0, int y0, int x1, int y1, int floor = 220) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const SDL_Color c = At(x, y);
        n += c.r > floor && c.g > floor && c.b > floor ? 1 : 0;
      }
    return n;
  }
};

void Capture(frontend::SdlFrontEnd& window, Shot& shot) {
  window.DrawFrame();
  const std::string file = std::string(BOMBRUN_BINARY_DIR) + "/daily-window-" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(window.SaveScreenshot(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
  ASSERT_NE(shot.surface, nullptr);
  ASSERT_EQ(shot.surface->w, 540);
  ASSERT_EQ(shot.surface->h, 960);
}

TEST(WindowTest, ShowsTheDailyCalendarItsClaimWindowAndTheCountdown) {
  if (!DisplayPresent()) GTEST_SKIP() << "no display";
  static const bool registered = [] {
    bombrun::RegisterGameTypes();
    return true;
  }();
  (void)registered;
  eng::testing::World world(test_support::ProjectDataConfig());
  world.clock().SetLocal(2026, 12, 27, 10, 0, 0);
  world.sdk().remoteValues["3_reward_timer_rv"] = "true";
  eng::Prefs::SetInt("levelNoPref", 3);  // the calendar opens by itself
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(2);

  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;

  {
    Shot calendar;
    Capture(window, calendar);
    // The claim button (green) below the tiles, "CLAIM" written on it.
    const SDL_Color claim = calendar.At(180, 870);
    EXPECT_GT(claim.g, claim.r + 40);
    EXPECT_GT(calendar.LightPixels(210, 850, 330, 890), 100) << "the button's label";
    // Day 1 (available) stands out from day 2 (locked): brighter.
    const SDL_Color day1 = calendar.At(40, 200), day2 = calendar.At(205, 200);
    EXPECT_GT(day1.r + day1.g + day1.b, day2.r + day2.g + day2.b + 150);
    // Each of the nine tiles shows its day label (the locked ones dimmed).
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const int x = 105 + 165 * col, y = 212 + 165 * row;
        EXPECT_GT(calendar.LightPixels(x - 40, y - 12, x + 40, y + 12, 120), 20) << "tile " << row * 3 + col + 1;
      }
  }

  ASSERT_TRUE(world.Click("/HUD/Canvas/DailyRewardPanel/Claim"));
  world.Seconds(1.5f);
  {
    Shot claimWindow;
    Capture(window, claimWindow);
    // The purple frame with "$100", the green claim and the orange x2 button.
    const SDL_Color frame = claimWindow.At(165, 440);
    EXPECT_GT(frame.b, frame.g + 60);
    EXPECT_GT(claimWindow.LightPixels(190, 410, 350, 470), 200) << "the amount";
    const SDL_Color claim = claimWindow.At(60, 690);
    EXPECT_GT(claim.g, claim.b + 40);
    const SDL_Color twice = claimWindow.At(480, 690);
    EXPECT_GT(twice.r, twice.b + 100);
  }

  ASSERT_TRUE(world.Click("/HUD/Canvas/DailyRewardPanel/daily_reward_claim_window/Claim"));
  world.Seconds(1.5f);
  {
    Shot countdown;
    Capture(window, countdown);
    EXPECT_GT(countdown.LightPixels(180, 755, 360, 795), 150) << "the countdown's text";
  }
}

}  // namespace
