// The mid-flight distance: progress along the course from the stack's start
// to the end part, the display's steps, plane icon and pops, and the stack
// showing it at the run's start and completing it at the drop.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/World.h"
#include "foundation/switches/MidFlightDistanceSwitch.h"
#include "run/hud/IngameUI.h"
#include "run/hud/MidFlightDistanceUI.h"
#include "run/hud/MidFlightProgressTracker.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {
// Tests the distance display from the inside out: first the tracker that turns a position into
// progress from 0 to 1, then the display that turns progress into lit steps and icon pops, then
// the stack that connects the two, and last the same path in the project's level scene. The small
// scenes are written as JSON, so positions and distances are round numbers that the expected
// values follow from. The stack starts the tracker and shows the display at the run's start, feeds
// progress each frame, and on the drop stops the tracker and completes the display.
constexpr const char* kTrack = R"({"objects": [
  {"id": "stack", "name": "Stack"},
  {"id": "end", "name": "End", "transform": {"p": [0, 0, 300]}}
]})";
}  // namespace

// The course runs from the origin to z 300, so just the z part of the stack's position should
// count.
TEST(MidFlightProgressTracker, MeasuresAlongTheStartDirectionOnly) {
  eng::testing::World world;
  world.Load(kTrack);
  Transform* stack = world.FindObject("Stack")->transform();
  GameObject* end = world.FindObject("End");
  // The 50 is the fallback course length. It plays no part here, as the end part lies 300 ahead.
  MidFlightProgressTracker tracker(50);
  std::vector<float> seen;
  tracker.OnProgressChanged.Add([&seen](float p) { seen.push_back(p); });
  tracker.SetTrackingTarget(stack);
  tracker.StartTracking(stack->position(), end);
  EXPECT_TRUE(tracker.IsActive);
  EXPECT_FLOAT_EQ(tracker.TotalDistance(), 300);
  struct Case {
    Vec3 at;
    float progress;
  };
  // With a course of 300, z 150 gives 0.5 and z 75 gives 0.25, whatever the sideways or vertical
  // offset. z 400 lies past the end and is capped at 1, and z 30 then gives 0.1, so progress may
  // also fall again.
  for (Case c : {Case{{40, 0, 150}, 0.5f}, Case{{-80, 10, 75}, 0.25f}, Case{{0, 0, 400}, 1}, Case{{0, 0, 30}, 0.1f}}) {
    stack->set_position(c.at);
    tracker.Tick();
    EXPECT_FLOAT_EQ(tracker.Progress01(), c.progress) << c.at.z;
  }
  // One report from StartTracking plus four ticks makes five.
  EXPECT_EQ(seen.size(), 5u) << "start and every tick report";
  EXPECT_FLOAT_EQ(seen.front(), 0);
  // The stack is still at z 30 from the last case, so with the end at 60 the progress becomes 30 /
  // 60 = 0.5. The length is therefore measured anew on a tick, not fixed at the start.
  end->transform()->set_position(Vec3(0, 0, 60));
  tracker.Tick();
  EXPECT_FLOAT_EQ(tracker.Progress01(), 0.5f) << "the end part may move";
  tracker.StopTracking();
  EXPECT_FALSE(tracker.IsActive);
  EXPECT_FLOAT_EQ(tracker.Progress01(), 0);
  tracker.Tick();
  // The sixth report came from the tick after the end part moved. Neither StopTracking, though it
  // resets progress to 0, nor the tick after it adds one.
  EXPECT_EQ(seen.size(), 6u) << "an inactive tracker does not tick";
}

TEST(MidFlightProgressTracker, WithoutAUsableEndPartTheFallbackDistanceIsTheCourse) {
  eng::testing::World world;
  world.Load(kTrack);
  Transform* stack = world.FindObject("Stack")->transform();
  MidFlightProgressTracker tracker(50);
  tracker.SetTrackingTarget(stack);
  // Placed on the start point, the end part gives a course of zero length and no direction, so it
  // cannot be used for measuring.
  world.FindObject("End")->transform()->set_position(Vec3::zero);
  tracker.StartTracking(Vec3::zero, world.FindObject("End"));
  EXPECT_FLOAT_EQ(tracker.TotalDistance(), 50) << "an end part at the start";
  tracker.StartTracking(Vec3::zero, nullptr);
  EXPECT_FLOAT_EQ(tracker.TotalDistance(), 50) << "no end part: 50 ahead";
  // With no end part the course runs along +z, so z 20 of 50 gives 0.4.
  stack->set_position(Vec3(0, 0, 20));
  tracker.Tick();
  EXPECT_FLOAT_EQ(tracker.Progress01(), 0.4f);
}

namespace {
// Five steps 100 apart going up, the plane icon, and the settings with the
// two step sprites. The stack flies +z towards an end part 100 ahead.
constexpr const char* kDisplay = R"({"objects": [
  {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"_midFlightUI": {"ref": "mid#MidFlightDistanceUI"}}}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "mid", "name": "Mid", "rect": {"pos": [0, 0], "size": [100, 600]},
     "components": [{"type": "MidFlightDistanceUI", "fields": {"_planeIcon": {"ref": "icon"}, "_config": {"asset": "assets/mid"},
       "_steps": [{"ref": "s0#Image"}, {"ref": "s1#Image"}, {"ref": "s2#Image"}, {"ref": "s3#Image"}, {"ref": "s4#Image"}]}}],
     "children": [
       {"id": "s0", "name": "S0", "rect": {"pos": [0, 0], "size": [10, 10]}, "components": [{"type": "Image"}]},
       {"id": "s1", "name": "S1", "rect": {"pos": [0, 100], "size": [10, 10]}, "components": [{"type": "Image"}]},
       {"id": "s2", "name": "S2", "rect": {"pos": [0, 200], "size": [10, 10]}, "components": [{"type": "Image"}]},
       {"id": "s3", "name": "S3", "rect": {"pos": [0, 300], "size": [10, 10]}, "components": [{"type": "Image"}]},
       {"id": "s4", "name": "S4", "rect": {"pos": [0, 400], "size": [10, 10]}, "components": [{"type": "Image"}]},
       {"id": "icon", "name": "Icon", "rect": {"pos": [0, 0], "size": [10, 10]}}]}]},
  {"id": "rings", "name": "Rings", "components": [{"type": "ringmanager", "fields": {"EndPart": {"ref": "end"}}}]},
  {"id": "end", "name": "End", "transform": {"p": [0, 0, 100]}},
  {"id": "stack", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "UI": {"ref": "hud#IngameUI"}, "rM": {"ref": "rings#ringmanager"}, "moveSpeed": 0}}]}
]})";

// Loads the five-step scene with the switch at its own setting. The forced value is static and
// outlives a world, so it is cleared both before and after each test; otherwise a test that forces
// the display off would affect the next one.
struct DisplayWorld : ::testing::Test {
  eng::testing::World world;
  MidFlightDistanceUI* ui = nullptr;
  Sprite* on = nullptr;
  void SetUp() override {
    MidFlightDistanceSwitch::SetForceEnabled(std::nullopt);
    // The asset files are added before the scene is loaded, because the scene refers to the config
    // and the config to the two sprites.
    world.AddFile("assets/on.asset.json", R"({"type": "Sprite", "size": [1, 1], "label": "on"})");
    world.AddFile("assets/off.asset.json", R"({"type": "Sprite", "size": [1, 1], "label": "off"})");
    world.AddFile("assets/mid.asset.json", R"({"type": "MidFlightDistanceUIConfig", "fields": {
      "_activeStep": {"asset": "assets/on"}, "_inactiveStep": {"asset": "assets/off"}}})");
    world.Load(kDisplay);
    world.Frames(1);
    ui = world.Find<MidFlightDistanceUI>("Canvas/Mid");
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->ActiveStep(), nullptr);
    on = ui->ActiveStep();
  }
  void TearDown() override { MidFlightDistanceSwitch::SetForceEnabled(std::nullopt); }
  // Counts the steps that carry the active sprite by comparing pointers. It tells how many are
  // lit, not which.
  int Lit() const {
    int n = 0;
    for (const auto& s : ui->_steps) n += s->sprite.get() == on;
    return n;
  }
  float IconScale() const { return ui->_planeIcon->transform()->localScale().x; }
};
}  // namespace

TEST_F(DisplayWorld, StepsLightAsThePlaneIconReachesThem) {
  ui->Init();
  ui->Show();
  // Dark until the first update, which differs from progress 0: that already lights the first
  // step.
  EXPECT_EQ(Lit(), 0) << "all steps start dark";
  struct Case {
    float progress;
    int lit;
  };
  for (Case c : {Case{0, 1}, Case{0.3f, 2}, Case{0.5f, 3}, Case{0.74f, 3}, Case{1, 5}, Case{0.3f, 2}, Case{-1, 1},
                 Case{7, 5}}) {
    ui->UpdateProgress(c.progress);
    EXPECT_EQ(Lit(), c.lit) << c.progress;
  }
}

TEST_F(DisplayWorld, EachNewlyLitStepPopsTheIconOnceAndTheDropCompletesWithAPop) {
  ui->Init();
  ui->Show();
  world.Seconds(0.3f);
  ui->UpdateProgress(0.5f);
  // The index counts from 0, so 2 is the third step, the one at 0.5.
  EXPECT_EQ(ui->_lastActivatedStep, 2);
  // The pop lasts about 0.15 s, so this lands near its peak; the 0.2 s after it is enough for the
  // scale to return to exactly 1.
  world.Seconds(0.075f);
  EXPECT_GT(IconScale(), 1.1f) << "half way through the pop";
  world.Seconds(0.2f);
  EXPECT_FLOAT_EQ(IconScale(), 1);
  // Falling to 0.2 darkens the second and third steps and 0.5 lights them again. Neither step is
  // new, so the icon must keep its scale.
  ui->UpdateProgress(0.2f);
  ui->UpdateProgress(0.5f);
  world.Seconds(0.075f);
  EXPECT_FLOAT_EQ(IconScale(), 1) << "a step lit again after moving back does not pop";
  // Reaching 1 causes a pop of its own. The wait lets it finish, so the larger scale measured
  // below can only come from CompleteImmediately.
  ui->UpdateProgress(1);
  world.Seconds(0.3f);
  ui->CompleteImmediately();
  EXPECT_EQ(Lit(), 5);
  world.Seconds(0.075f);
  EXPECT_GT(IconScale(), 1.1f) << "completing pops even when the last step was lit";
}

TEST_F(DisplayWorld, TheStackShowsTheDisplayAtTheStartAndCompletesItAtTheDrop) {
  auto* stack = world.Find<newrocketContrlr>("Stack");
  stack->StartRocket();
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  // The scene gives the stack a moveSpeed of 0, so it stays where it is put. z 50 of 100 is half
  // way and lights three steps; the x offset of 3 does not count.
  stack->transform()->set_position(Vec3(3, 0, 50));
  world.Frames(1);
  EXPECT_EQ(Lit(), 3) << "half way along the course";
  stack->DropBomb();
  // The drop comes at half way, so the last two steps are lit by completion and not by distance.
  EXPECT_EQ(Lit(), 5);
  EXPECT_FALSE(stack->_midFlightProgress->IsActive);
  world.Seconds(0.3f);
  EXPECT_FALSE(ui->gameObject()->activeSelf()) << "it slides out and goes";
}

TEST_F(DisplayWorld, SwitchedOffTheDisplayIsNeverShown) {
  // SetUp has just cleared the forced value, so it has to be set here, before StartRocket decides
  // whether to show the display.
  MidFlightDistanceSwitch::SetForceEnabled(false);
  EXPECT_FALSE(ui->IsEnabled());
  auto* stack = world.Find<newrocketContrlr>("Stack");
  stack->StartRocket();
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  // The tracker object still exists when the display is off; it is just never started.
  EXPECT_FALSE(stack->_midFlightProgress->IsActive);
}

TEST(MidFlightDistanceLevelScene, TheLevelSceneShowsTheDistanceInFlightAndCompletesItAtTheDrop) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  auto* stack = world.Find<newrocketContrlr>("Player");
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  // Gives the stack time to start and take up the scene's display before its pointer is read.
  world.Frames(2);
  MidFlightDistanceUI* ui = stack->_midFlightUI.get();
  ASSERT_NE(ui, nullptr) << "the stack finds the scene's display";
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  ASSERT_TRUE(stack->_midFlightProgress && stack->_midFlightProgress->IsActive);
  world.Seconds(2);
  // The stack really flies here and the course length comes from the level, so the test asks only
  // for a value strictly between start and end.
  const float early = stack->_midFlightProgress->Progress01();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1);
  stack->DropBomb();
  EXPECT_FALSE(stack->_midFlightProgress->IsActive);
  EXPECT_EQ(ui->_lastActivatedStep, 4) << "every step lit at the drop";
  // The display slides out before it is deactivated, so it is still active right after the drop
  // and needs this time to go.
  world.Seconds(0.5f);
  EXPECT_FALSE(ui->gameObject()->activeSelf());
}
