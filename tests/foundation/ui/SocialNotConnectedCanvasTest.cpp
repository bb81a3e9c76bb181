// The social module's panel: its log line and its anchors by orientation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/SocialNotConnectedCanvas.h"

using namespace eng;

TEST(SocialNotConnectedCanvasTest, ThePanelIsAnchoredForTheOrientationAndClosesItself) {
  struct Case {
    ScreenOrientation o;
    const char* name;
    Vec2 min, max;
  };
  // Both portrait cases expect a panel 80% of the width and 40% of the height; the landscape case
  // expects 60% of each.
  for (Case c : {Case{ScreenOrientation::Portrait, "Portrait", {0.1f, 0.3f}, {0.9f, 0.7f}},
                 Case{ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown", {0.1f, 0.3f}, {0.9f, 0.7f}},
                 Case{ScreenOrientation::LandscapeLeft, "LandscapeLeft", {0.2f, 0.2f}, {0.8f, 0.8f}}}) {
    eng::testing::World world;
    // Set before the scene loads, because the panel's Start reads the orientation.
    Screen::set_orientation(c.o);
    world.Load(R"({"objects": [{"id": "c", "name": "Social", "components": [{"type": "Canvas"},
      {"type": "SocialNotConnectedCanvas", "fields": {"mainPanelRectTransform": {"ref": "p#RectTransform"}}}],
      "children": [{"id": "p", "name": "Panel", "rect": {"pos": [10, 10], "size": [50, 50]}}]}]})");
    world.Frames(1);
    auto* panel = world.Find<RectTransform>("Social/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->anchorMin(), c.min) << c.name;
    EXPECT_EQ(panel->anchorMax(), c.max) << c.name;
    // The panel is loaded with a position and a size of 50 by 50, so zero offsets prove that they
    // were cleared and the anchors alone set its edges.
    EXPECT_EQ(panel->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(panel->offsetMax(), Vec2(0, 0));
    // Comparing the whole list also rules out a second line.
    EXPECT_EQ(
        world.LogTexts(LogType::Log),
        std::vector<std::string>{std::string("SocialNotConnectedCanvas::Start: screen orientation is ") + c.name});
    world.Find<SocialNotConnectedCanvas>("Social")->OnClickClose();
    world.Frames(1);
    EXPECT_EQ(world.FindObject("Social"), nullptr);
  }
  // The orientation is static and the last case leaves it at LandscapeLeft, so it is put back for
  // later tests.
  Screen::set_orientation(ScreenOrientation::Portrait);
}
