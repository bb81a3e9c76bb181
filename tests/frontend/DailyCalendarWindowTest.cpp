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
#include "tests/frontend/WindowShot.h"
#include "tests/support/ProjectData.h"

namespace {

using frontend::testing::WindowShot;

bool DisplayPresent() { return frontend::testing::WindowDisplayPresent(); }

void Capture(frontend::SdlFrontEnd& window, WindowShot& shot) {
  frontend::testing::CaptureWindow(window, shot, "daily-window");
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
    WindowShot calendar;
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
    WindowShot claimWindow;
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
    WindowShot countdown;
    Capture(window, countdown);
    EXPECT_GT(countdown.LightPixels(180, 755, 360, 795), 150) << "the countdown's text";
  }
}

}  // namespace
