/*
 * Checks the order and timing of the frame loop: physics steps, clamped and scaled time, the start
 * of new objects, focus and quitting. A Stepper component counts its physics steps and writes each
 * callback it receives to a shared trace. The tests run a World for a number of frames and then
 * compare the trace, the counter or the Time values. Recording happens while gTrace points to a
 * list, so a test sets it for the part it wants to see.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {
// Null means no recording. The tests that use it set it back to null before they end, because
// their list is destroyed before the World declared above it.
std::vector<std::string>* gTrace = nullptr;

class Stepper : public Behaviour {
 public:
  int fixedSteps = 0;
  bool spawn = false;
  std::string label = "s";
  void Start() override {
    if (gTrace) gTrace->push_back(label + ":Start");
  }
  void OnApplicationFocus(bool f) override {
    if (gTrace) gTrace->push_back(label + (f ? ":Focus" : ":Blur"));
  }
  void OnApplicationQuit() override {
    if (gTrace) gTrace->push_back(label + ":Quit");
  }
  void FixedUpdate() override {
    ++fixedSteps;
    if (gTrace) gTrace->push_back(label + ":FixedUpdate");
  }
  void Update() override {
    if (gTrace) gTrace->push_back(label + ":Update");
    if (spawn) {
      // Cleared first, so one request makes one object. The child's own flag is false, so it
      // spawns nothing further.
      spawn = false;
      auto* go = new GameObject("spawned");
      // The label is set after AddComponent returns, yet the child's Start already shows it,
      // because Start waits until the next frame.
      go->AddComponent<Stepper>()->label = "child";
    }
  }
};
}  // namespace

ENG_COMPONENT(Stepper, eng::Behaviour)
ENG_FIELDS(Stepper, label)

TEST(FrameTest, ThreeFramesOfASixtiethGiveTwoPhysicsSteps) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "s", "components": [{"type": "Stepper"}]}]})");
  world.Frames(3);
  // Three frames make 0.05 s, which holds two whole steps of 0.02 s; the remaining 0.01 s waits
  // for later frames.
  EXPECT_EQ(world.Find<Stepper>("s")->fixedSteps, 2);
  EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
}

TEST(FrameTest, MaximumDeltaTimeClampsGameTimeButNotUnscaledTime) {
  eng::testing::World world;
  world.Frames(1, 1.0f);
  // One frame of a full second moves game time by the limit of 1/3 s, while the unscaled clock
  // takes all of it.
  EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
}

TEST(FrameTest, TimeScaleAppliesFromTheNextFrameAndZeroStopsPhysics) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "s", "components": [{"type": "Stepper"}]}]})");
  world.Frames(6);
  auto* s = world.Find<Stepper>("s");
  int steps = s->fixedSteps;
  Time::set_timeScale(0.2f);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-7);  // this frame's value stays
  world.Frames(1);
  EXPECT_NEAR(Time::deltaTime(), 0.2 / 60, 1e-7);
  Time::set_timeScale(0);
  world.Frames(120);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  world.Frames(1);
  // The single frame at scale 0.2 adds about 0.0033 s, less than one step, so it can complete at
  // most one step together with the time left over. The frames at scale 0 add nothing.
  EXPECT_LE(s->fixedSteps, steps + 1);
  Time::set_timeScale(1);
}

TEST(FrameTest, AnObjectMadeInUpdateStartsInTheNextFrameBeforeItsFirstFixedUpdate) {
  eng::testing::World world;
  std::vector<std::string> trace;
  gTrace = &trace;
  world.Load(R"({"objects": [{"id": "s", "components": [{"type": "Stepper", "fields": {}}]}]})");
  world.Frames(1);
  world.Find<Stepper>("s")->spawn = true;
  trace.clear();
  // The child is made during Update of the first frame and so misses that Update; it starts and
  // updates in the second, which gives the count of 1 below.
  world.Frames(2);
  gTrace = nullptr;
  std::vector<std::string> child;
  for (auto& t : trace)
    if (t.rfind("child:", 0) == 0) child.push_back(t);
  ASSERT_FALSE(child.empty());
  EXPECT_EQ(child.front(), "child:Start");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "child:Update"), 1);
}

TEST(FrameTest, FocusArrivesInTheNextFrameAndQuitStopsTheLoop) {
  eng::testing::World world;
  std::vector<std::string> trace;
  world.Load(R"({"objects": [{"id": "s", "components": [{"type": "Stepper"}]}]})");
  world.Frames(1);
  gTrace = &trace;
  world.engine().SetFocus(false);
  // SetFocus just notes the change; the callback waits for the next frame.
  EXPECT_TRUE(trace.empty());
  world.Frames(1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "s:Blur"), 1);
  // Focus comes after the physics steps and before Update.
  auto blur = std::find(trace.begin(), trace.end(), "s:Blur");
  // The search begins at the Blur entry, so it finds an Update that came after it.
  EXPECT_EQ(std::find(blur, trace.end(), "s:Update") != trace.end(), true);
  trace.clear();
  world.engine().Quit();
  // Unlike focus, quitting calls the component at once, without a frame in between.
  EXPECT_EQ(trace, std::vector<std::string>{"s:Quit"});
  const int frames = Time::frameCount();
  world.Frames(3);
  // After Quit, asking for more frames has no effect, so the frame counter stands still.
  EXPECT_EQ(Time::frameCount(), frames);
  gTrace = nullptr;
}
