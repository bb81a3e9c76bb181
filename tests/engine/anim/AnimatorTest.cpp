/*
 * Drives an Animator with controllers and clips written as JSON text into a test world, then reads
 * back the pose, the state name, the logs and the calls made by clip events. The fixture registers
 * the files first, because a scene refers to its controller by path and the controller to its
 * clips. Tests set parameters, step the world by frames or seconds, and only then look at the
 * result, since the animator acts as the world advances. Rewards reported by events travel through
 * one global pointer to the vector of the running fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {

// The scene loader creates the meter, so a test has no constructor through which to pass it a
// vector. The meter writes through this pointer, which is null outside a running fixture.
std::vector<int>* gRewards = nullptr;

class RewardMeter : public Behaviour {
 public:
  void SetReward(int segment) {
    if (gRewards) gRewards->push_back(segment);
  }
};

}  // namespace

// Registration is what lets the scene text name "RewardMeter" as a component type and the clip
// event name "SetReward" as its method.
ENG_COMPONENT(RewardMeter, eng::Behaviour)
ENG_METHODS(RewardMeter, SetReward)

namespace {

// A row of gates sliding child "gate0" from x -3 to 3 over 2 s; "rev" plays
// the same clip backwards; "rotate" turns the row once.
constexpr const char* kSlideClip = R"({"length": 2, "loop": true,
  "curves": [{"path": "gate0", "property": "localPosition.x", "keys": [[0, -3, 3, 3], [2, 3, 3, 3]]}]})";
// The empty path addresses the animator's own object, so this clip turns the whole row and leaves
// gate0's local position alone.
constexpr const char* kTurnClip = R"({"length": 1, "loop": false,
  "curves": [{"path": "", "property": "localEulerAngles.y", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]}]})";
// Both slide states share one clip and differ only in the sign of their speed. "turn" can be
// entered from whichever state is current, and it leaves without a parameter, once its clip has
// played through.
constexpr const char* kRowController = R"({
  "parameters": [{"name": "rev", "type": "Bool"}, {"name": "rotate", "type": "Trigger"}, {"name": "count", "type": "Int"}],
  "states": [{"name": "slide", "clip": "rows/slide"}, {"name": "slide_rev", "clip": "rows/slide", "speed": -1},
             {"name": "turn", "clip": "rows/turn"}],
  "transitions": [
    {"from": "slide", "to": "slide_rev", "conditions": [{"parameter": "rev", "mode": "If"}]},
    {"from": "slide_rev", "to": "slide", "conditions": [{"parameter": "rev", "mode": "IfNot"}]},
    {"from": "Any", "to": "turn", "conditions": [{"parameter": "rotate", "mode": "If"}]},
    {"from": "turn", "to": "slide", "hasExitTime": true, "exitTime": 1}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRewards = &rewards;
    world.AddFile("anim/rows/slide.clip.json", kSlideClip);
    world.AddFile("anim/rows/turn.clip.json", kTurnClip);
    world.AddFile("anim/rows/row.controller.json", kRowController);
    world.AddFile("anim/meter/needle.clip.json",
                  R"({"length": 1, "loop": true, "events": [{"t": 0.3, "method": "SetReward", "arg": 2}]})");
    world.AddFile("anim/meter/needle.controller.json", R"({"states": [{"name": "swing", "clip": "meter/needle"}]})");
  }
  // The vector dies with the fixture, so the pointer is cleared before it can dangle.
  void TearDown() override { gRewards = nullptr; }

  // Loads the row afresh, so a test that calls this in a loop starts each case in the default
  // state with unset parameters. A load error fails the test but does not stop it.
  Animator* LoadRow() {
    world.Load(R"({"objects": [{"id": "Row", "transform": {"p": [0, 0, 10]},
      "components": [{"type": "Animator", "fields": {"controllerPath": "rows/row"}}],
      "children": [{"id": "gate0"}]}]})");
    for (const auto& e : world.lastLoadErrors()) ADD_FAILURE() << e;
    return world.Find<Animator>("Row");
  }
  // Reads the world position. The row stands at x 0, so this equals the gate's local x as long as
  // the row is not turned.
  float GateX() { return world.FindObject("Row/gate0")->transform()->position().x; }

  std::vector<int> rewards;
  eng::testing::World world;
};

TEST_F(AnimatorTest, TheSlideMovesTheGateAndRevPlaysItBackwardsAtTheAnimatorSpeed) {
  struct Case {
    bool rev;
    float speed;
    float wantX;
  };
  // The gate moves 3 units a second. Half a second forward from -3 gives -1.5, and backward from
  // the end at 3 gives 1.5. At half speed it covers 0.75 instead of 1.5, hence -2.25 and 2.25.
  for (Case c : {Case{false, 1, -1.5f}, Case{true, 1, 1.5f}, Case{false, 0.5f, -2.25f}, Case{true, 0.5f, 2.25f}}) {
    SCOPED_TRACE(std::to_string(c.rev) + " " + std::to_string(c.speed));
    Animator* row = LoadRow();
    row->speed = c.speed;
    // The parameter is set before the first frame, so the full half second counts for the reversed
    // state.
    row->SetBool("rev", c.rev);
    world.Seconds(0.5f);
    EXPECT_NEAR(GateX(), c.wantX, 1e-4f);
    EXPECT_EQ(row->currentStateName(), c.rev ? "slide_rev" : "slide");
  }
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnceAndASecondSetBeforeItFiresDoesNotQueue) {
  Animator* row = LoadRow();
  world.Frames(1);
  row->SetTrigger("rotate");
  // The trigger is already set here, so this call adds nothing. A queued second trigger would
  // start another turn after the first one ends, which the later checks for "slide" would catch.
  row->SetTrigger("rotate");
  world.Frames(1);
  EXPECT_EQ(row->currentStateName(), "turn");
  world.Seconds(1.1f);  // the turn ends by exit time and goes back to sliding
  EXPECT_EQ(row->currentStateName(), "slide");
  world.Frames(3);
  EXPECT_EQ(row->currentStateName(), "slide");
  // The slide clip has no curve for the row's rotation, so the angle reached by the turn stays.
  EXPECT_NEAR(world.FindObject("Row")->transform()->localEulerAngles().y, 90, 1e-3f);
}

TEST_F(AnimatorTest, AnEventCallsItsMethodOncePerPassOfTheClip) {
  world.Load(R"({"objects": [{"id": "Meter", "components": [
    {"type": "Animator", "fields": {"controllerPath": "meter/needle"}}, {"type": "RewardMeter"}]}]})");
  // The event sits at 0.3 s of a 1 s loop. The clock reads 0.25, then 0.35 (first call), 0.95 (no
  // new call) and 1.95 (second call, at 1.3).
  world.Seconds(0.25f);
  EXPECT_TRUE(rewards.empty());
  world.Seconds(0.1f);
  EXPECT_EQ(rewards, std::vector<int>{2});
  world.Seconds(0.6f);
  EXPECT_EQ(rewards, std::vector<int>{2});
  world.Seconds(1.0f);
  EXPECT_EQ(rewards, (std::vector<int>{2, 2}));
  // At speed 8 a frame of 0.25 s advances the clip by 2 s, from 1.95 to 3.95. That crosses the
  // event at 2.3 and 3.3, which brings the total to four.
  world.Find<Animator>("Meter")->speed = 8;  // two passes in one frame: two calls
  world.Frames(1, 0.25f);
  EXPECT_EQ(rewards.size(), 4u);
}

TEST_F(AnimatorTest, AnUndeclaredParameterLogsTheWarningAndDoesNothing) {
  Animator* row = LoadRow();
  row->SetBool("slow", true);
  row->SetTrigger("Go");
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            (std::vector<std::string>{"Parameter 'slow' does not exist.", "Parameter 'Go' does not exist."}));
  // Reading an undeclared parameter gives false, so the earlier SetBool did not create it. The
  // declared "count" below shows the normal case.
  EXPECT_FALSE(row->GetBool("slow"));
  row->SetInteger("count", 3);
  EXPECT_EQ(row->GetInteger("count"), 3);
}

TEST_F(AnimatorTest, DisablingKeepsThePoseAndReenablingRestartsWithParametersKept) {
  Animator* row = LoadRow();
  row->SetBool("rev", true);
  world.Seconds(0.5f);
  row->set_enabled(false);
  world.Seconds(0.5f);
  // Half a second of backward play took the gate from 3 to 1.5. The disabled half second neither
  // moves it on nor puts it back.
  EXPECT_NEAR(GateX(), 1.5f, 1e-4f);
  row->set_enabled(true);
  world.Frames(1);
  EXPECT_TRUE(row->GetBool("rev"));
  EXPECT_EQ(row->currentStateName(), "slide_rev");  // default state again, then "rev" applies
  // Deactivating the object must hold the pose just as disabling the component does, so the
  // comparison is exact.
  world.FindObject("Row")->SetActive(false);
  float x = GateX();
  world.Seconds(0.5f);
  EXPECT_EQ(GateX(), x);
}

TEST_F(AnimatorTest, ATransitionBlendsLinearlyOverItsDuration) {
  world.AddFile("anim/blend/a.clip.json",
                R"({"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 0]]}]})");
  world.AddFile("anim/blend/b.clip.json",
                R"({"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 10], [1, 10]]}]})");
  world.AddFile("anim/blend/ab.controller.json", R"({"parameters": [{"name": "go", "type": "Trigger"}],
    "states": [{"name": "a", "clip": "blend/a"}, {"name": "b", "clip": "blend/b"}],
    "transitions": [{"from": "a", "to": "b", "duration": 0.5, "conditions": [{"parameter": "go", "mode": "If"}]}]})");
  world.Load(
      R"({"objects": [{"id": "Box", "components": [{"type": "Animator", "fields": {"controllerPath": "blend/ab"}}]}]})");
  auto* anim = world.Find<Animator>("Box");
  // One frame lets the animator settle in "a" before the trigger is set.
  world.Frames(1);
  anim->SetTrigger("go");
  // The frame that takes the transition already counts towards it: 0.25 of 0.5 s is a weight of
  // one half, and halfway between 0 and 10 is 5. The second such frame completes the blend.
  world.Frames(1, 0.25f);
  EXPECT_TRUE(anim->inTransition());
  EXPECT_NEAR(world.FindObject("Box")->transform()->localPosition().y, 5, 1e-4f);
  world.Frames(1, 0.25f);
  EXPECT_FALSE(anim->inTransition());
  EXPECT_EQ(anim->currentStateName(), "b");
  EXPECT_NEAR(world.FindObject("Box")->transform()->localPosition().y, 10, 1e-4f);
}

// Faults are reported one by one and the rest of the data is still used: an unknown property costs
// only its curve, and the state with a missing clip does not keep "s" from playing.
TEST_F(AnimatorTest, BadDataIsLoggedAndSkipped) {
  world.AddFile("anim/bad/c.clip.json", R"({"length": 1, "curves": [
    {"path": "x", "property": "colour.r", "keys": [[0, 1]]},
    {"path": "", "property": "localScale.x", "keys": [[0, 2], [1, 2]]}]})");
  world.AddFile("anim/bad/c.controller.json",
                R"({"states": [{"name": "s", "clip": "bad/c"}, {"name": "t", "clip": "bad/none"}],
    "transitions": [{"from": "s", "to": "nowhere", "hasExitTime": true}]})");
  world.Load(R"({"objects": [{"id": "Box", "components": [{"type": "Animator", "fields": {"controllerPath": "bad/c"}}]},
    {"id": "Other", "components": [{"type": "Animator", "fields": {"controllerPath": "bad/missing"}}]}]})");
  // Two frames are run so that an error repeated on each frame would lengthen the list, which is
  // compared whole and in order.
  world.Frames(2);
  EXPECT_EQ(world.LogTexts(LogType::Error),
            (std::vector<std::string>{"anim/bad/c.clip.json: curve 0: unknown property 'colour.r'",
                                      "anim/bad/none.clip.json: file not found",
                                      "anim/bad/c.controller.json: state 't': missing clip 'bad/none'",
                                      "anim/bad/c.controller.json: transition 's' -> 'nowhere' names an unknown state",
                                      "anim/bad/missing.controller.json: file not found"}));
  EXPECT_EQ(world.FindObject("Box")->transform()->localScale().x, 2);  // the good curve still plays
}

}  // namespace
