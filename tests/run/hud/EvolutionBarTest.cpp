// The evolution bar: a stage's bounds at the start, the swap sequence on a
// stage change up or down, the final stage, and the icon table in the
// green-bomb order.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "run/hud/EvolutionBar.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Puts an EvolutionBar into a small scene and checks what it shows while simulated frames pass.
// IconTable supplies the bar's icon rows, EvolutionScene wraps them in the full scene, and Load
// builds a new world from that and looks up the bar and its slider. A test then calls SetEvolution
// and SetRocketIcons, steps the world and reads back slider values, labels and sprite names. Load
// has to run first, because both pointers are null until then.
std::string IconTable() {
  std::string rows;
  for (const char* bomb : {"Rocket1_Fire", "Rocket2_Gas"}) {
    if (!rows.empty()) rows += ", ";
    rows += std::string(R"({"name": ")") + bomb + R"(", "Variations": [)";
    // The stage number is appended to the bomb name, giving Rocket1_Fire0 to Rocket1_Fire3. These
    // asset paths have to match the sprite files that Load adds, so both loops must change
    // together.
    for (int stage = 0; stage < 4; ++stage)
      rows += std::string(stage ? ", " : "") + R"({"asset": "icons/)" + bomb + std::to_string(stage) + R"("})";
    rows += "]}";
  }
  return rows;
}

// withHelper puts the remote config object at the front of the list, and the icon order test
// depends on its presence. The level slider goes up to 1000 so that levels such as 20 fit without
// being clamped.
std::string EvolutionScene(bool withHelper) {
  return std::string(R"({"objects": [)") +
         (withHelper ? R"({"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},)" : "") +
         R"({"id": "stack", "components": [{"type": "newrocketContrlr", "fields": {"levelIndiSlider": {"ref": "levelSlider#Slider"}}}]},
  {"id": "canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"id": "levelSlider", "rect": {}, "components": [{"type": "Slider", "fields": {"maxValue": 1000}}]},
    {"id": "bar", "name": "EvolutionBar", "rect": {}, "components": [{"type": "EvolutionBar", "fields": {
       "EvolutionSlider": {"ref": "slider#Slider"}, "currentEvolveText": {"ref": "low#Text"},
       "nextEvolveText": {"ref": "high#Text"}, "currentRocketParent": {"ref": "cur#RectTransform"},
       "NextRocketParent": {"ref": "next#RectTransform"}, "currentRocket": {"ref": "curIcon#Image"},
       "NextRocket": {"ref": "nextIcon#Image"}, "rC": {"ref": "stack#newrocketContrlr"},
       "RocketImages": [)" +
         IconTable() + R"(]}}],
     "children": [
       {"id": "slider", "rect": {}, "components": [{"type": "Slider"}]},
       {"id": "low", "rect": {}, "components": [{"type": "Text"}]},
       {"id": "high", "rect": {}, "components": [{"type": "Text"}]},
       {"id": "cur", "rect": {"pos": [-120, 0]}, "children": [{"id": "curIcon", "rect": {}, "components": [{"type": "Image"}]}]},
       {"id": "next", "rect": {"pos": [120, 0]}, "children": [{"id": "nextIcon", "rect": {}, "components": [{"type": "Image"}]}]}]}]}]})";
}

struct EvolutionBarFixture : ::testing::Test {
  // Optional, so that one test can load several worlds in turn, one for each of its cases.
  std::optional<eng::testing::World> world;
  // Points into the current world, as slider does, so a pointer kept from before another Load is
  // no longer valid.
  EvolutionBar* bar = nullptr;
  Slider* slider = nullptr;
  // A fresh world with the bar.
  void Load(bool withHelper, std::optional<const char*> greenFirst = std::nullopt) {
    world.reset();
    world.emplace();
    for (const char* bomb : {"Rocket1_Fire", "Rocket2_Gas"})
      for (int stage = 0; stage < 4; ++stage)
        world->AddFile(std::string("assets/icons/") + bomb + std::to_string(stage) + ".asset.json",
                       R"({"type": "Sprite", "size": [1, 1]})");
    // Set before the scene loads, so the value is already there when the components come up.
    if (greenFirst) world->sdk().remoteValues["ex_green_bomb"] = *greenFirst;
    world->Load(EvolutionScene(withHelper));
    ASSERT_TRUE(world->lastLoadErrors().empty()) << world->lastLoadErrors().front();
    world->Frames(1);
    bar = world->Find<EvolutionBar>("canvas/EvolutionBar");
    slider = world->Find<Slider>("canvas/EvolutionBar/slider");
    ASSERT_TRUE(bar && slider);
  }
  // The member's name hides the widget type inside this fixture, hence the qualified eng::Text.
  // The ids serve as path names here because the label objects have no name of their own.
  std::string Text(const char* id) const {
    return world->Find<eng::Text>(std::string("canvas/EvolutionBar/") + id)->text;
  }
  // An image without a sprite gives "none", so a failed comparison prints a readable name instead
  // of following a null pointer.
  std::string Icon(const char* path) const {
    const Sprite* s = world->Find<Image>(std::string("canvas/EvolutionBar/") + path)->sprite.get();
    return s ? s->name() : "none";
  }
  void SetLevelSlider(float v) { world->Find<Slider>("canvas/levelSlider")->set_value(v); }
};

}  // namespace

TEST_F(EvolutionBarFixture, TheStartShowsTheStageAtOnce) {
  Load(false);
  // With the fourth argument true the bounds, value and icons are applied at once; no frame runs
  // between these calls and the checks.
  bar->SetEvolution(10, 18, 12, true, false);
  // Bomb 1 is the second row of the table, and stages 0 and 1 are its current and next icons.
  bar->SetRocketIcons(1, 0, 1, true, false);
  EXPECT_FLOAT_EQ(slider->minValue, 10);
  EXPECT_FLOAT_EQ(slider->maxValue, 18);
  EXPECT_FLOAT_EQ(slider->value(), 12);
  EXPECT_EQ(Text("low"), "10");
  EXPECT_EQ(Text("high"), "18");
  EXPECT_EQ(Icon("cur/curIcon"), "Rocket2_Gas0");
  EXPECT_EQ(Icon("next/nextIcon"), "Rocket2_Gas1");
  bar->UpdateEvolution(16);
  world->Seconds(0.45f);
  EXPECT_FLOAT_EQ(slider->value(), 16) << "a level change inside the stage moves the slider";
}

TEST_F(EvolutionBarFixture, AStageChangeRunsOutToTheOldEndThenFillsTheNewStage) {
  struct Case {
    const char* label;
    // The bounds of the stage being entered; the old stage is 10 to 18 in both cases.
    int lower, upper;
    bool isReduce;
    // oldEnd is the bound of the old stage that the slider reaches first: 18 going up, 10 going
    // down. Going up it runs from 14 to 18, the bounds become 18 and 36, and it settles at 20.
    float oldEnd, level;
  };
  for (Case c : {Case{"up", 18, 36, false, 18, 20}, Case{"down", 0, 10, true, 10, 7}}) {
    SCOPED_TRACE(c.label);
    Load(false);
    bar->SetEvolution(10, 18, 14, true, false);
    bar->SetRocketIcons(0, 1, 2, true, false);
    bar->SetRocketIcons(0, c.isReduce ? 0 : 2, c.isReduce ? 1 : 3, false, false);
    EXPECT_EQ(Icon("cur/curIcon"), "Rocket1_Fire1") << "stored, not shown yet";
    // The second fill ends at this slider's value, so it must hold the new level before the
    // sequence gets there.
    SetLevelSlider(c.level);
    bar->SetEvolution(c.lower, c.upper, static_cast<int>(c.level), false, c.isReduce);
    float beforeSwitch = slider->value();
    // The maximum stays 18 until the new bounds are set (36 or 10), so a change marks the switch.
    // beforeSwitch keeps the last value seen under the old bounds, and the limit of 60 frames ends
    // the loop if the switch never comes.
    for (int frame = 0; frame < 60 && slider->maxValue == 18; ++frame) {
      beforeSwitch = slider->value();
      world->Frames(1);
    }
    EXPECT_NEAR(beforeSwitch, c.oldEnd, 0.05f) << "out to the old end first";
    EXPECT_FLOAT_EQ(slider->maxValue, static_cast<float>(c.upper)) << "the new bounds are set";
    EXPECT_EQ(Text("low"), std::to_string(c.lower));
    EXPECT_EQ(Text("high"), std::to_string(c.upper));
    EXPECT_EQ(Icon("cur/curIcon"), c.isReduce ? "Rocket1_Fire0" : "Rocket1_Fire2");
    world->Seconds(0.45f);
    EXPECT_FLOAT_EQ(slider->value(), c.level) << "filled to the stack's level slider";
  }
}

TEST_F(EvolutionBarFixture, TheFinalStageRemovesTheSliderAndEnlargesTheCurrentIcon) {
  Load(false);
  bar->SetEvolution(18, 36, 30, true, false);
  bar->SetRocketIcons(0, 2, 3, true, false);
  // The special upper bound marks a stage with nothing after it. No new icons are passed, so the
  // current one stays at stage 2 while its parent moves from x -120 to 300.
  bar->SetEvolution(36, EvolutionBar::kFinalStageUpperBound, 40, false, false);
  world->Seconds(1.3f);
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  EXPECT_FALSE(world->FindObject("canvas/EvolutionBar/next")->activeSelf());
  EXPECT_FALSE(world->FindObject("canvas/EvolutionBar/low")->activeSelf());
  const RectTransform* cur = world->Find<RectTransform>("canvas/EvolutionBar/cur");
  EXPECT_FLOAT_EQ(cur->anchoredPosition().x, 300);
  EXPECT_NEAR(cur->transform()->localScale().x, 1.2f, 1e-4f);
  EXPECT_EQ(Icon("cur/curIcon"), "Rocket1_Fire2");
}

TEST_F(EvolutionBarFixture, IconsFollowTheGreenBombOrderAndABadIndexIsLogged) {
  struct Case {
    bool helper;
    std::optional<const char*> greenFirst;
    const char* bomb0;
  };
  // The green bomb comes first only when the helper exists and the value is "true"; either one
  // alone leaves the table order as it was.
  for (Case c : {Case{true, "true", "Rocket2_Gas1"}, Case{true, "false", "Rocket1_Fire1"},
                 Case{false, "true", "Rocket1_Fire1"}}) {
    Load(c.helper, c.greenFirst);
    const Sprite* s = bar->GetCurrentRocket(0, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), c.bomb0) << (c.helper ? "helper" : "no helper") << " " << *c.greenFirst;
    EXPECT_EQ(bar->GetCurrentRocket(0, 1), s) << "a second lookup swaps nothing back";
  }
  // Capturing starts after the valid lookups, so the two lines counted come from bomb 5 in a table
  // of two and stage 9 in a row of four.
  test_support::LogCapture log;
  EXPECT_EQ(bar->GetCurrentRocket(5, 0), nullptr);
  EXPECT_EQ(bar->GetCurrentRocket(0, 9), nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
}
