// The fuel bar: its text, its smoothing, its bands and low-fuel warning, its
// places on the menu and in flight, and an empty bar for a maximum of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/BarFill.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {

// The test scene as JSON. A ref of the form "id#Type" points a component's field at another
// object's component, and an object without a name is looked up by its id, hence paths such as
// "canvas/FuelBar/text". The places here are the base of numbers expected below: the bar at y 500
// gives 580 on the menu, and the low-fuel text at y 60 gives 140 as the start of its slide.
constexpr const char* kBar = R"({"objects": [
  {"id": "canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"id": "bar", "name": "FuelBar", "rect": {"pos": [40, 500], "size": [300, 40]},
     "components": [{"type": "PlaneFuelBarUI", "fields": {
       "_fillSlider": {"ref": "slider#Slider"}, "_fuelText": {"ref": "text#Text"},
       "_lowFuelText": {"ref": "low#Text"}, "_lowFuelGlowImage": {"ref": "glow#Image"},
       "_spriteLow": {"asset": "sprites/low"}, "_spriteMid": {"asset": "sprites/mid"},
       "_spriteHigh": {"asset": "sprites/high"}}}],
     "children": [
       {"id": "slider", "rect": {"size": [300, 40]}, "components": [{"type": "Slider", "fields": {"fillRect": {"ref": "fill#RectTransform"}}}],
        "children": [{"id": "fill", "rect": {}, "components": [{"type": "Image"}]}]},
       {"id": "text", "rect": {}, "components": [{"type": "Text"}]},
       {"id": "low", "rect": {"pos": [0, 60]}, "components": [{"type": "Text", "fields": {"text": "LOW FUEL"}}]},
       {"id": "glow", "rect": {}, "components": [{"type": "Image"}]}]}]}]})";

struct FuelBarFixture : ::testing::Test {
  eng::testing::World world;
  PlaneFuelBarUI* bar = nullptr;
  // Leaves each test with a loaded scene that has run one frame, but without Init called: the
  // tests that need its state call it themselves. An ASSERT that fails here keeps the test body
  // from running with a null bar.
  void SetUp() override {
    // The sprite files must be in the world before the load, as the scene refers to them by asset
    // path. Their names, low, mid and high, are what FillSprite gives back for the bands.
    for (const char* s : {"low", "mid", "high"})
      world.AddFile(std::string("assets/sprites/") + s + ".asset.json", R"({"type": "Sprite", "size": [1, 1]})");
    world.Load(kBar);
    ASSERT_TRUE(world.lastLoadErrors().empty());
    world.Frames(1);
    bar = world.Find<PlaneFuelBarUI>("FuelBar");
    ASSERT_TRUE(bar);
  }
  std::string FuelText() const { return world.Find<Text>("canvas/FuelBar/text")->text; }
  // Gives "none" for an image without a sprite, so a band that was not drawn shows up as a text
  // mismatch and not as a null dereference.
  std::string FillSprite() const {
    const Sprite* s = world.Find<Image>("canvas/FuelBar/slider/fill")->sprite.get();
    return s ? s->name() : "none";
  }
  // Reads the object's own active flag, which is a different thing from the bar's
  // IsLowFuelTextVisible. When the warning goes away its object is deactivated after sliding up,
  // so tests let the slide end before they read this.
  bool WarningShown() const { return world.FindObject("canvas/FuelBar/low")->activeSelf(); }
  Vec2 Place() const { return world.Find<RectTransform>("canvas/FuelBar")->anchoredPosition(); }
  // Draws a fill at once: a long frame closes the whole gap.
  void DrawAtOnce(float f) {
    // The frame has to come before UpdateFill, which scales its step by the length of the latest
    // frame. At a speed of 8 per second, 0.25 s gives 8 * 0.25 = 2 times the gap, which is held to
    // the whole gap, so the fill lands on the target.
    world.Frames(1, 0.25f);
    bar->UpdateFill(f);
  }
};

}  // namespace

TEST_F(FuelBarFixture, TheTextShowsWholeFuelRoundedHalfToEvenAndNeverBelowZero) {
  struct Case {
    float current, maximum;
    const char* text;
  };
  // The pairs 12.5 and 13.5 tell half-to-even from half-up rounding: they give 12 and 14, where
  // half-up would give 13 and 14. The maximum is rounded in the same way, so 0.5 of 2.5 reads "0 /
  // 2". A fuel of -3.2 reads 0, not -3.
  for (Case c : {Case{12.5f, 40, "12 / 40"}, Case{13.5f, 40, "14 / 40"}, Case{-3.2f, 40, "0 / 40"},
                 Case{40, 40, "40 / 40"}, Case{0.5f, 2.5f, "0 / 2"}}) {
    // No frame runs between the cases, so the text has to be written by this call itself and may
    // not wait for the smoothed fill.
    bar->UpdateFill(c.current / c.maximum, c.current, c.maximum);
    EXPECT_EQ(FuelText(), c.text) << c.current << " of " << c.maximum;
  }
}

TEST_F(FuelBarFixture, TheFillClosesSpeedTimesFrameTimeOfTheGapAndJumpsOnLongFrames) {
  // Init sets the drawn fill to 1, which makes the first gap below exactly 1.
  bar->Init();
  world.Frames(1, 1.f / 30);
  bar->UpdateFill(0);
  // The gap from 1 to 0 closes by 8 * 1/30 = 0.267, leaving about 0.733 drawn.
  EXPECT_NEAR(bar->DisplayedFill(), 1 - 8.f / 30, 1e-5f) << "about 27 % of the gap at 30 frames per second";
  // The slider has to carry the smoothed value, not the target of 0.
  EXPECT_NEAR(world.Find<Slider>("canvas/FuelBar/slider")->value(), bar->DisplayedFill(), 1e-6f);
  // At 1/8 s the step is 8 * 1/8 = 1, the shortest frame that closes the whole gap.
  world.Frames(1, 1.f / 8);
  bar->UpdateFill(0.5f);
  EXPECT_FLOAT_EQ(bar->DisplayedFill(), 0.5f) << "8 frames per second or fewer: straight to the target";
  // The frame length is still 1/8 s, so the 0 that stands in for NaN is reached in this one call.
  // A NaN let into the smoothing would stay there, since later values are computed from the drawn
  // one.
  bar->UpdateFill(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar->DisplayedFill(), 0) << "a NaN target draws empty";
}

TEST_F(FuelBarFixture, BandsAndTheWarningFollowTheDrawnFill) {
  bar->Init();
  EXPECT_FALSE(WarningShown()) << "Init takes the warning down";
  bar->Show();
  struct Case {
    float fill;
    const char* sprite;
    bool warning;
  };
  // The lower end of a band belongs to it: 0.66 is still high and 0.33 still mid, while 0.6599 and
  // 0.3299 fall one band down. The cases share one bar, so their order matters: the last one
  // climbs out of the low band and checks that the warning is taken down again.
  for (Case c :
       {Case{0.9f, "high", false}, Case{0.66f, "high", false}, Case{0.6599f, "mid", false}, Case{0.33f, "mid", false},
        Case{0.3299f, "low", true}, Case{0.f, "low", true}, Case{0.5f, "mid", false}}) {
    DrawAtOnce(c.fill);
    world.Seconds(0.3f);  // the warning's slide ends
    EXPECT_EQ(FillSprite(), c.sprite) << c.fill;
    EXPECT_EQ(bar->IsLowFuelTextVisible(), c.warning) << c.fill;
    EXPECT_EQ(WarningShown(), c.warning) << c.fill;
    EXPECT_EQ(world.FindObject("canvas/FuelBar/glow")->activeSelf(), c.warning) << c.fill;
  }
  // The warning lags the real fuel: a drop to 0.2 in a short frame draws
  // above the low band first.
  DrawAtOnce(0.5f);
  world.Frames(1, 1.f / 60);
  bar->UpdateFill(0.2f);
  // The short frame closes 8/60 of the gap of 0.3, so the fill goes from 0.5 to about 0.46. That
  // is in the mid band, although the real fuel of 0.2 is in the low one.
  EXPECT_GT(bar->DisplayedFill(), 0.33f);
  EXPECT_FALSE(bar->IsLowFuelTextVisible());
}

TEST_F(FuelBarFixture, TheWarningRisesIntoItsPlaceAndBreathes) {
  DrawAtOnce(0.1f);
  const RectTransform* low = world.Find<RectTransform>("canvas/FuelBar/low");
  // No frame has run since the warning came up, so this reads the very start of the slide. It
  // moves down from 140 to 60 within the 0.35 s that follow.
  EXPECT_FLOAT_EQ(low->anchoredPosition().y, 60 + 80) << "starts 80 above its place";
  world.Seconds(0.35f);
  EXPECT_NEAR(low->anchoredPosition().y, 60, 1e-3f);
  float biggest = 0;
  // The scale swings up and down, so one sample could miss the peak. The loop keeps the largest
  // value of 30 frames and compares that with both limits.
  for (int i = 0; i < 30; ++i) {
    world.Frames(1);
    biggest = std::max(biggest, low->transform()->localScale().x);
  }
  EXPECT_GT(biggest, 1.1f) << "breathing towards 1.15";
  EXPECT_LE(biggest, 1.15f + 1e-4f);
  DrawAtOnce(0.8f);
  world.Seconds(0.3f);
  EXPECT_FALSE(WarningShown()) << "slid up and deactivated";
  // The warning ends where its next entry starts, at 60 + 80 = 140.
  EXPECT_NEAR(low->anchoredPosition().y, 140, 1e-3f);
}

TEST_F(FuelBarFixture, MenuPlaceSlideToFlightHideAndPop) {
  // Taken before any of the calls that move the bar, so it must equal the position in the scene.
  // The later steps compare with it to show that the flight place is not changed by moving the
  // bar.
  const Vec2 flight = bar->VisiblePosition();
  EXPECT_EQ(flight, Vec2(40, 500));
  bar->Init();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->DisplayedFill(), 1);

  bar->ShowOnMenu();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // The menu place is read before any frame runs, so ShowOnMenu has to put the bar there at once:
  // 500 + 80 = 580.
  EXPECT_EQ(Place(), Vec2(40, 580)) << "80 above the flight place";
  bar->SlideToGameplayPosition();
  world.Seconds(0.45f);
  EXPECT_EQ(Place(), flight);

  bar->Hide();
  // Hide deactivates the object at the end of its slide, so both the final x and the inactive flag
  // are read after the wait.
  world.Seconds(0.25f);
  EXPECT_FLOAT_EQ(Place().x, -200);
  EXPECT_FALSE(bar->gameObject()->activeSelf());

  bar->Show();
  EXPECT_FLOAT_EQ(Place().x, -200) << "slides in from the hidden x";
  world.Seconds(0.3f);
  EXPECT_EQ(Place(), flight);

  bar->Pop();
  Transform* t = bar->transform();
  // 0.14 s being 40 % of the pop makes the whole pop 0.35 s. The second wait brings the time to
  // 0.39 s, past its end, when the scale must be back at 1.
  world.Seconds(0.14f);
  EXPECT_GT(t->localScale().x, 1.15f) << "grown towards 1.2 in 40 % of the pop";
  world.Seconds(0.25f);
  EXPECT_NEAR(t->localScale().x, 1, 1e-4f);
}

TEST(BarFillTest, AMaximumOfZeroOrBadValuesShowEmpty) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float current, maximum, fill;
  };
  // A share above 1 is held to 1 and one below 0 to 0. A maximum of 0 or less, and NaN or infinity
  // on either side, give 0. Infinite fuel thus draws an empty bar and not a full one, and 0 of 0
  // does not turn into NaN.
  for (Case c : {Case{5, 10, 0.5f}, Case{15, 10, 1}, Case{-1, 10, 0}, Case{5, 0, 0}, Case{0, 0, 0}, Case{5, -10, 0},
                 Case{nan, 10, 0}, Case{5, nan, 0}, Case{inf, 10, 0}, Case{5, inf, 0}}) {
    const float f = BarFill::Ratio(c.current, c.maximum);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_FLOAT_EQ(f, c.fill) << c.current << " of " << c.maximum;
  }
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "fuel", "components": [{"type": "PlaneFuelManager"}]}]})");
  PlaneFuelManager* fuel = world.Find<PlaneFuelManager>("fuel");
  // The fuel manager has to give a usable share as well, since a start with no fuel must read as 0
  // and not as a failed division.
  fuel->InitWith(0, 1);
  EXPECT_FLOAT_EQ(fuel->FuelNormalized(), 0) << "no fuel to begin with";
}

// The stack drives the bar in the upgrade-stats mode: on the menu at the
// stack's start, down to the flight place at the run start, the fill and
// text following the fuel each frame, hidden at the drop; the number over
// the stack shows the power with the damage stat while its slider holds the
// raw level.
TEST(FuelBarInTheRunTest, TheStackShowsTheFuelFromTheMenuToTheDrop) {
  eng::testing::World world;
  world.sdk().remoteValues["upgrade_stats_eb"] = "true";
  // Equal minimum and maximum values pin the stats whatever their upgrade level: 40 fuel and 7
  // damage. With a use of 10 per second the fuel lasts 4 s, and the times and texts expected below
  // are worked out from that.
  world.AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig", "fields": {"damageFormula": "V2_Additive",
      "fuel": {"maxLevel": 2, "minValue": 40, "maxValue": 40}, "fuelConsumptionRate": 10,
      "damage": {"maxLevel": 2, "minValue": 7, "maxValue": 7}}})");
  world.Load(R"({"objects": [
    {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
    {"id": "ab", "components": [{"type": "ABmanager"}]},
    {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]},
    {"id": "fuel", "name": "Fuel", "components": [{"type": "PlaneFuelManager"}]},
    {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {"planeFuelM": {"ref": "fuel#PlaneFuelManager"},
       "fuelBarUI": {"ref": "bar#PlaneFuelBarUI"}, "LevelNoText": {"ref": "number#Text"}, "levelIndiSlider": {"ref": "levelSlider#Slider"}}}]},
    {"id": "canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
      {"id": "number", "rect": {}, "components": [{"type": "Text"}]},
      {"id": "levelSlider", "rect": {}, "components": [{"type": "Slider", "fields": {"maxValue": 1000}}]},
      {"id": "bar", "name": "FuelBar", "rect": {"pos": [40, 500]}, "components": [{"type": "PlaneFuelBarUI", "fields": {
         "_fillSlider": {"ref": "slider#Slider"}, "_fuelText": {"ref": "text#Text"}}}],
       "children": [{"id": "slider", "rect": {}, "components": [{"type": "Slider"}]},
                    {"id": "text", "rect": {}, "components": [{"type": "Text"}]}]}]}
  ]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  // This flag is static and outlives the world, so the test sets it before the first frame, when
  // the stack starts, and clears it again in its last line.
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
  world.Frames(1);
  ASSERT_TRUE(UpgradeStatsManager::IsFeatureEnabled());
  auto* stack = world.Find<newrocketContrlr>("Stack");
  auto* bar = world.Find<PlaneFuelBarUI>("canvas/FuelBar");
  const RectTransform* place = world.Find<RectTransform>("canvas/FuelBar");
  EXPECT_TRUE(bar->gameObject()->activeSelf()) << "shown on the menu";
  EXPECT_EQ(place->anchoredPosition(), Vec2(40, 580));
  EXPECT_EQ(world.Find<Text>("canvas/FuelBar/text")->text, "40 / 40");

  // With the additive formula a power of 10 and a damage of 7 show as 17. The level slider's
  // maximum of 1000 leaves room for the raw 10.
  stack->SetStartRockeLevel(10);
  world.Seconds(0.4f);
  EXPECT_EQ(world.Find<Text>("canvas/number")->text, "17") << "the number shows the damage stat on the power";
  EXPECT_FLOAT_EQ(world.Find<Slider>("canvas/levelSlider")->value(), 10) << "the slider holds the raw level";

  stack->StartRocket();
  world.Seconds(0.5f);
  EXPECT_EQ(place->anchoredPosition(), Vec2(40, 500)) << "slid down to its flight place";
  // Together with the 0.5 s above this makes 2 s of flight: 2 * 10 = 20 fuel used, so 20 of 40 are
  // left.
  world.Seconds(1.5f);
  EXPECT_EQ(world.Find<Text>("canvas/FuelBar/text")->text, "20 / 40") << "the text follows the fuel";
  // The smoothing trails a steady fall of 0.25 a second by 0.25 / 8.
  EXPECT_NEAR(bar->DisplayedFill(), 0.5f + 0.25f / 8, 0.005f);
  // Brings the flight to 4.2 s, just past the 4 s the fuel lasts.
  world.Seconds(2.2f);
  EXPECT_TRUE(stack->IsBombDropped()) << "40 fuel at 10 per second runs out after 4 s";
  world.Seconds(0.3f);
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "hidden at the drop";
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false);
}
