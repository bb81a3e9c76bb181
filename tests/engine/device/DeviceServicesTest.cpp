/*
 * Checks the device services that game code reaches through static calls: network reachability,
 * haptics, screen size and opened links. Each test builds a World, which stands for one run,
 * drives a service and reads back what it holds or has recorded. Because that state is static but
 * belongs to the run, two of the tests end one World and build another to see the defaults return.
 */
#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"

using namespace eng;

TEST(Reachability, ReachableUntilSetAndResetWithTheRun) {
  {
    // The block destroys this World before the next is built, so the setting made here has to be
    // undone by the change of run.
    eng::testing::World world;
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    eng::testing::device::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
  }
  eng::testing::World next;
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Haptics, PatternsAreLoggedInOrderWithTheirFrameAndVibrationsApart) {
  eng::testing::World world;
  Haptics::Play(HapticKind::Light);
  world.Frames(2);
  Haptics::Play(HapticKind::Success);
  Haptics::DeviceVibrate();
  Haptics::Play(HapticKind::Heavy);
  Haptics::Play(static_cast<HapticKind>(42));  // no such pattern: ignored

  const auto& log = Haptics::Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, HapticKind::Light);
  EXPECT_EQ(log[0].frame, 0);
  EXPECT_EQ(log[1].kind, HapticKind::Success);
  EXPECT_EQ(log[1].frame, 2);
  // Two frames at the default step of 1/60 s have passed, and the log keeps that unscaled time
  // next to the frame number.
  EXPECT_FLOAT_EQ(log[1].unscaledTime, 2.f / 60);
  EXPECT_EQ(log[2].kind, HapticKind::Heavy);
  ASSERT_EQ(Haptics::VibrationLog().size(), 1u);
  EXPECT_EQ(Haptics::VibrationLog()[0].frame, 2);
}

TEST(Screen, PortraitPhoneByDefaultAndBadSizesRefused) {
  eng::testing::World world;
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  // A zero width is refused, not clamped: the width stays at 1080.
  Screen::SetResolution(0, 100);
  EXPECT_EQ(Screen::width(), 1080);
  Screen::SetResolution(1920, 1080);
  Screen::set_orientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(OpenedUrls, OpenURLIsRecordedPerRun) {
  {
    eng::testing::World world;
    Application::OpenURL("https://example.org/privacy");
    Application::OpenURL("https://example.org/terms");
    EXPECT_EQ(OpenedUrls::List(),
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
  }
  eng::testing::World next;
  EXPECT_TRUE(OpenedUrls::List().empty());
}
