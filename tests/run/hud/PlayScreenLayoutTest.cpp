// The level scene's screens as the player reads them: bars whose fill says
// what their label says, and the win panel's stars after the reveal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// The horizontal extent of a rectangle in world units.
struct Span {
  float left, right;
};

Span WorldSpan(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return {c[0].x, c[3].x};
}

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
  const std::vector<Slider*> sliders = Object::FindObjectsOfType<Slider>(true);
  int checked = 0;
  bool crateBar = false;
  for (Slider* slider : sliders) {
    RectTransform* fill = slider->fillRect.get();
    if (!fill || !fill->parentRect()) continue;
    SCOPED_TRACE(PathOf(slider->gameObject()));
    const Span area = WorldSpan(*fill->parentRect());
    const float width = area.right - area.left;
    if (width <= 0) continue;  // a bar kept out of sight at zero size
    // A table of shares: empty, one of six (a crate bar's first star), half,
    // five of six, full.
    for (float share : {0.f, 1.f / 6, 0.5f, 5.f / 6, 1.f}) {
      SCOPED_TRACE(share);
      slider->set_value(slider->minValue + share * (slider->maxValue - slider->minValue));
      const Span f = WorldSpan(*fill);
      EXPECT_NEAR(f.left, area.left, width * 0.01f) << "the fill starts at the bar's left end";
      EXPECT_NEAR(f.right - f.left, share * width, width * 0.01f) << "the fill is the value's share of the bar";
    }
    ++checked;
    crateBar = crateBar || PathOf(slider->gameObject()) == "/HUD/Canvas/WinPanel/LootParent/CrateProgress/Slider";
  }
  EXPECT_GE(checked, 4) << "the stack's two bars, the fuel bar and the crate bar at least";
  EXPECT_TRUE(crateBar);
}

namespace {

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
  for (Case c : {Case{0, 3, false}, Case{1, 2, false}, Case{2, 3, true}, Case{2, 1, true}, Case{5, 2, true}}) {
    SCOPED_TRACE("level index " + std::to_string(c.levelNoPref) + ", " + std::to_string(c.stars) + " stars");
    eng::testing::World world(test_support::ProjectDataConfig());
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    auto* hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(hud && hud->battleWinPanel);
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
    const std::size_t slash = label->text.find('/');
    ASSERT_NE(slash, std::string::npos) << label->text;
    const float shown = std::stof(label->text.substr(0, slash)), needed = std::stof(label->text.substr(slash + 1));
    ASSERT_GT(needed, 0);
    const Span area = WorldSpan(*bar->fillRect->parentRect()), fill = WorldSpan(*bar->fillRect);
    EXPECT_NEAR((fill.right - fill.left) / (area.right - area.left), shown / needed, 0.01f) << label->text;
  }
}
