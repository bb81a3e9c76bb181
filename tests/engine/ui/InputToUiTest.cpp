// A finger on the screen reaches the UI through the input layer, as in a game.
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "tests/engine/ui/UiProbe.h"

using namespace eng;
using uitest::UiProbe;

namespace {
// The button keeps the default centred anchors, so on the 1080 x 1920 screen its 200 x 100
// rectangle covers x 440 to 640 and y 910 to 1010. A press at (540, 960) lands in its middle and
// one at (10, 10) misses it. A click adds "clicked" to the probe's calls.
constexpr const char* kInputScene = R"({"objects": [
  {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": "hud", "name": "Hud", "components": [{"type": "UiTestProbe"}]},
  {"id": "main", "name": "MainCanvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "children": [
     {"id": "play", "name": "Play", "rect": {"pos": [0, 0], "size": [200, 100]},
      "components": [{"type": "Image"},
                     {"type": "Button", "fields": {"onClick": [
                       {"target": "hud#UiTestProbe", "method": "Note", "arg": "clicked"}]}}]}]}
]})";
}  // namespace

class InputToUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(kInputScene);
    ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
    probe = world.Find<UiProbe>("Hud");
    world.Frames(1);
  }
  eng::testing::World world;
  UiProbe* probe = nullptr;
};

TEST_F(InputToUiTest, ATouchOnAButtonClicksItOnce) {
  world.input().TouchBegin(0, Vec2(540, 960));
  world.Frames(1);
  EXPECT_TRUE(probe->calls.empty()) << "a click needs the release";
  world.input().TouchEnd(0);
  // The frames beyond the first leave room for a repeat: the whole list is compared, so a second
  // "clicked" would fail the test.
  world.Frames(3);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"clicked"});
}

TEST_F(InputToUiTest, AMouseClickClicksAndATouchOffTheButtonDoesNot) {
  world.input().MouseMove(Vec2(540, 960));
  world.input().MouseDown(0, Vec2(540, 960));
  world.Frames(1);
  world.input().MouseUp(0);
  world.Frames(2);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"clicked"});
  world.input().TouchBegin(0, Vec2(10, 10));
  world.Frames(1);
  world.input().TouchEnd(0);
  world.Frames(2);
  // Still the one entry from the mouse click: the touch at (10, 10) added none.
  EXPECT_EQ(probe->calls, std::vector<std::string>{"clicked"});
}

TEST_F(InputToUiTest, WorldClickFindsTheButtonByPath) {
  EXPECT_TRUE(world.Click("/MainCanvas/Play"));
  EXPECT_FALSE(world.Click("/MainCanvas/Nothing"));
  // No frame is run in this test, so Click must have delivered the callback by the time it
  // returns.
  EXPECT_EQ(probe->calls, std::vector<std::string>{"clicked"});
}
