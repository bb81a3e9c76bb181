// The level scene's screens as the player reads them: bars whose fill says
// what their label says, and the win panel's stars after the reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// The horizontal extent of a rectangle in world units.
struct Span {
  float left, right;
};

// Takes corner 0 as the left end and corner 3 as the right, without sorting them. A mirrored
// rectangle would therefore give a negative width.
Span WorldSpan(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return {c[0].x, c[3].x};
}

// Walks from the object up to its root and puts each name in front, giving paths such as
// "/HUD/Canvas/WinPanel". The leading slash is part of the result, so a comparison has to include
// it.
std::string PathOf(const GameObject* go) {
  std::string out;
  for (const Transform* t = go->transform(); t; t = t->parent()) out = "/" + t->gameObject()->name() + out;
  return out;
}

}  // namespace

TEST(PlayScreenLayoutTest, EverySlidersFillCoversItsShareOfTheBarFromTheLeft) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  // Passing true takes in sliders on panels that are not open. The win panel's crate bar has to be
  // among them although no level has been won yet.
  const std::vector<Slider*> sliders = Object::FindObjectsOfType<Slider>(true);
  int checked = 0;
  bool crateBar = false;
  for (Slider* slider : sliders) {
    RectTransform* fill = slider->fillRect.get();
    // Without a fill, or a parent rectangle to measure it against, there is no share to check.
    if (!fill || !fill->parentRect()) continue;
    SCOPED_TRACE(PathOf(slider->gameObject()));
    // The fill is measured against its own parent rectangle, which may differ from the slider's.
    // The area is read once, before the values change, as setting a value moves the fill inside
    // it.
    const Span area = WorldSpan(*fill->parentRect());
    const float width = area.right - area.left;
    if (width <= 0) continue;  // a bar kept out of sight at zero size
    // A table of shares: empty, one of six (a crate bar's first star), half,
    // five of six, full.
    for (float share : {0.f, 1.f / 6, 0.5f, 5.f / 6, 1.f}) {
      SCOPED_TRACE(share);
      // Turns the share into a value of this slider's own range, so bars with different limits
      // pass the same table. With a range of 0 to 6, a share of 1/6 sets the value 1.
      slider->set_value(slider->minValue + share * (slider->maxValue - slider->minValue));
      const Span f = WorldSpan(*fill);
      // Both tolerances are 1 % of the bar's width, so narrow and wide bars are held to the same
      // relative accuracy.
      EXPECT_NEAR(f.left, area.left, width * 0.01f) << "the fill starts at the bar's left end";
      EXPECT_NEAR(f.right - f.left, share * width, width * 0.01f) << "the fill is the value's share of the bar";
    }
    ++checked;
    crateBar = crateBar || PathOf(slider->gameObject()) == "/HUD/Canvas/WinPanel/LootParent/CrateProgress/Slider";
  }
  // Skipped sliders could leave the loop with nothing checked and the test would still pass. The
  // count and the crate bar flag rule that out.
  EXPECT_GE(checked, 4) << "the stack's two bars, the fuel bar and the crate bar at least";
  EXPECT_TRUE(crateBar);
}

namespace {

// A star can shrink to nothing and still be active, so the active flag alone is not enough. A
// local x scale of 0.5 or less counts as not shown, and so does a path with no object.
bool Shown(const eng::testing::World& world, const std::string& path) {
  const GameObject* go = world.FindObject(path);
  return go && go->activeInHierarchy() && go->transform()->localScale().x > 0.5f;
}

}  // namespace

// After the reveal the panel keeps each earned star in its place (the stars
// that fly into the crate bar are the reveal's), and the crate bar's label
// and fill tell the same count.
TEST(PlayScreenLayoutTest, TheWinPanelKeepsTheEarnedStarsAndItsCrateBarAgreesWithItsLabel) {
  struct Case {
    int levelNoPref;
    int stars;
    bool crateBar;  // shown from level index 2 on
  };
  // Level indexes 0 and 1 have no crate bar, and 2 is the first that has one. Star counts of 1 to
  // 3 cover rows both with and without unearned stars.
  for (Case c : {Case{0, 3, false}, Case{1, 2, false}, Case{2, 3, true}, Case{2, 1, true}, Case{5, 2, true}}) {
    SCOPED_TRACE("level index " + std::to_string(c.levelNoPref) + ", " + std::to_string(c.stars) + " stars");
    // A new world for each case keeps stars and saved progress of one case out of the next.
    eng::testing::World world(test_support::ProjectDataConfig());
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    auto* hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(hud && hud->battleWinPanel);
    // The HUD and the win panel each hold a level index of their own. Both are set, along with the
    // stars, before the panel opens.
    hud->levelNoPref = c.levelNoPref;
    hud->battleWinPanel->levelNoPref = c.levelNoPref;
    hud->starVal = c.stars;
    hud->EnableWinPanel();
    world.Seconds(5);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Shown(world, "HUD/Canvas/WinPanel/Stars/Star" + std::to_string(i) + "Earned"), i < c.stars)
          << "an earned star stays; a star not earned is gone";
    }
    const std::string crate = "HUD/Canvas/WinPanel/LootParent/CrateProgress";
    EXPECT_EQ(world.FindObject(crate)->activeInHierarchy(), c.crateBar);
    if (!c.crateBar) continue;
    const auto* label = world.Find<Text>(crate + "/Text");
    const auto* bar = world.Find<Slider>(crate + "/Slider");
    ASSERT_TRUE(label && bar);
    if (!label->gameObject()->activeInHierarchy()) continue;  // a full bar hides its label for the chest
    // The label has the form "shown/needed": for "3/5" the two parts read 3 and 5, and the fill
    // must cover 0.6 of the bar. std::stof skips leading spaces, so blanks around the slash do no
    // harm.
    const std::size_t slash = label->text.find('/');
    ASSERT_NE(slash, std::string::npos) << label->text;
    const float shown = std::stof(label->text.substr(0, slash)), needed = std::stof(label->text.substr(slash + 1));
    // The needed count is the divisor below, so a 0 has to stop the test here.
    ASSERT_GT(needed, 0);
    const Span area = WorldSpan(*bar->fillRect->parentRect()), fill = WorldSpan(*bar->fillRect);
    EXPECT_NEAR((fill.right - fill.left) / (area.right - area.left), shown / needed, 0.01f) << label->text;
  }
}

namespace {

// A rectangle's place on the 1080 x 1920 screen (overlay canvases lay out in
// screen pixels).
struct ScreenBox {
  float x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 100 and
  // one from 100 to 200 are apart. InsideScreen in turn accepts a box that ends exactly on the
  // screen's edge.
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool InsideScreen() const {
    return x0 >= 0 && y0 >= 0 && x1 <= static_cast<float>(Screen::width()) &&
           y1 <= static_cast<float>(Screen::height());
  }
};

// Corners 0 and 2 lie opposite each other. Sorting them with min and max keeps x0 <= x1 and y0 <=
// y1 even for a mirrored rectangle, which Overlaps relies on.
ScreenBox BoxOf(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

}  // namespace

TEST(PlayScreenLayoutTest, TheFuelBarOnTheMenuLeavesTheMenuButtonsFree) {
  eng::testing::World world(test_support::ProjectDataConfig());
  // Set before the boot, so the value is already there when the level scene starts and decides
  // whether to show the bar.
  world.sdk().remoteValues["upgrade_stats_eb"] = "true";
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(3);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  const auto* bar = world.Find<RectTransform>("HUD/Canvas/FuelBar");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(bar->gameObject()->activeInHierarchy()) << "the upgrade stats show the fuel bar on the menu";
  const ScreenBox fuel = BoxOf(*bar);
  EXPECT_TRUE(fuel.InsideScreen());
  int buttons = 0;
  for (const Button* button : Object::FindObjectsOfType<Button>(false)) {
    if (!button->gameObject()->activeInHierarchy()) continue;
    const auto* rt = button->gameObject()->GetComponent<RectTransform>();
    // A button scaled to 0 takes up no room on the screen and cannot be covered.
    if (!rt || rt->transform()->lossyScale().x <= 0) continue;
    const ScreenBox box = BoxOf(*rt);
    if (box.x1 - box.x0 >= static_cast<float>(Screen::width())) continue;  // a full-screen tap area
    SCOPED_TRACE(PathOf(button->gameObject()));
    EXPECT_FALSE(fuel.Overlaps(box)) << "the fuel bar covers a button";
    ++buttons;
  }
  // The filters above could drop every button, and the loop would then prove nothing. The minimum
  // keeps the test meaningful.
  EXPECT_GE(buttons, 2) << "SHOP and SETTINGS at least";
}

TEST(PlayScreenLayoutTest, TheFlightProgressStaysWhollyOnScreen) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  world.Seconds(2);
  const GameObject* mid = world.FindObject("HUD/Canvas/MidFlightDistance");
  ASSERT_TRUE(mid && mid->activeInHierarchy()) << "the flight shows its progress";
  int images = 0;
  // Each active image below the progress object is measured by itself, since a child can reach
  // past its parent's rectangle.
  for (const Image* image : mid->GetComponentsInChildren<Image>(false)) {
    SCOPED_TRACE(PathOf(image->gameObject()));
    const ScreenBox box = BoxOf(*image->gameObject()->GetComponent<RectTransform>());
    // Stricter than InsideScreen, which would accept a left edge at 0: the images must keep 8
    // pixels of room there.
    EXPECT_GE(box.x0, 8.f) << "clipped at the left edge";
    EXPECT_TRUE(box.InsideScreen());
    ++images;
  }
  EXPECT_GE(images, 5);
}
