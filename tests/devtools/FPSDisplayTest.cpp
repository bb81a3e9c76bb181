// The frame-time display: its smoothing, its text (0 fps before the first
// frame time) and the label's size on a portrait screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/FPSDisplay.h"
#include "engine/testing/World.h"

using _Quorvane::_Scripts::Utilities::FPSDisplay;

// Checks the display first through its static functions, which need no scene: LabelText formats a
// smoothed frame time, Smooth moves that time towards the newest one, and LabelRect and LabelStyle
// derive the layout from the screen size. The last test then runs the component in a world and
// reads the drawn text from GuiLog.
TEST(FPSDisplayTest, TheTextShowsMillisecondsAndFramesPerSecond) {
  struct Case {
    float smoothed;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, "0.0 ms (0 fps)"},
                                         {1.f / 60, "16.7 ms (60 fps)"},
                                         {0.0333333f, "33.3 ms (30 fps)"},
                                         {1, "1000.0 ms (1 fps)"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FPSDisplay::LabelText(c.smoothed), c.text);
  }
}

TEST(FPSDisplayTest, ASteadyFrameTimeIsReachedByTheSmoothing) {
  float d = 0;
  int frames = 0;
  while (d < 0.99f * 0.0167f) {
    d = FPSDisplay::Smooth(d, 0.0167f);
    ++frames;
  }
  // Fits a smoothing that closes a tenth of the gap each frame: 0.9^43 is about 0.0108 and 0.9^44
  // about 0.0097, the first below one percent.
  EXPECT_EQ(frames, 44);
  for (int i = 0; i < 200; ++i) d = FPSDisplay::Smooth(d, 0.0167f);
  EXPECT_EQ(FPSDisplay::LabelText(d), "16.7 ms (60 fps)");
}

TEST(FPSDisplayTest, OnAPortraitScreenTheLabelIsAStripAcrossTheTop) {
  const eng::Rect r = FPSDisplay::LabelRect(1080, 1920);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 1080);
  // Two percent of 1920 is 38.4, with the fraction dropped; the font size below is twice this
  // height.
  EXPECT_EQ(r.height, 38);
  const eng::GUIStyle s = FPSDisplay::LabelStyle(1920);
  EXPECT_EQ(s.fontSize, 76);
  EXPECT_EQ(s.textColor, eng::Color(1, 0, 0, 1));
}

TEST(FPSDisplayTest, InASceneTheLabelIsDrawnEachFrame) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "fps", "name": "Fps", "components": [{"type": "FPSDisplay"}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(300);
  const auto& labels = eng::GuiLog::Get().labels();
  // One label after 300 frames means that the log does not pile up labels from earlier frames.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
}
