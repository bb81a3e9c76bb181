/*
 * Checks when delayed calls fire and where they fall within a frame. Each case builds its own
 * World, sets the time scale, schedules a call and runs a known number of frames or seconds. The
 * order test has a component and two tweens write frame-tagged notes into one shared list, reached
 * through a global pointer that is set before the World exists and cleared after it is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
std::vector<std::string>* gPhases = nullptr;

// Notes its Update, LateUpdate and the call Invoke delivers, tagged by frame.
class PhaseRecorder : public Behaviour {
 public:
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void Invoked() { Note("Invoke"); }
  static void Note(const std::string& what) {
    if (gPhases) gPhases->push_back(std::to_string(Time::frameCount()) + ":" + what);
  }
};
}  // namespace

ENG_COMPONENT(PhaseRecorder, eng::Behaviour)
ENG_METHODS(PhaseRecorder, Invoked)

TEST(DelayedCallTest, UnscaledCallLinkedToAnObjectFiresAfterThreeSecondsAtTimeScaleZero) {
  // Both runs share one time line: 2.9 s pass without a call, then 0.1 s completes the 3 s delay.
  // Destroying the owner in between must drop the call, and in both runs the handle ends up
  // inactive.
  for (bool destroyFirst : {false, true}) {
    SCOPED_TRACE(destroyFirst ? "object destroyed first" : "object alive");
    eng::testing::World world;
    auto* owner = new GameObject("Manager");
    Time::set_timeScale(0);
    int calls = 0;
    tw::TweenHandle h = tw::DelayedCall(
                            3, [&] { ++calls; }, true)
                            .SetLink(owner)
                            .handle();
    world.Seconds(2.9f);
    EXPECT_EQ(calls, 0);
    if (destroyFirst) Object::Destroy(owner);
    world.Seconds(0.1f);
    EXPECT_EQ(calls, destroyFirst ? 0 : 1);
    EXPECT_FALSE(h.IsActive());
    world.Seconds(5);
    EXPECT_EQ(calls, destroyFirst ? 0 : 1);
  }
}

TEST(DelayedCallTest, TimeScaleDecidesOnlyForScaledCalls) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    int framesToFire;  // 1/60 s frames for a 0.5 s delay; -1: never within 120
  };
  // At 1/60 s a frame, 0.5 s takes 30 frames. Half speed doubles that to 60 for a scaled call,
  // while an unscaled one still needs 30.
  for (Case c : {Case{true, 0, 30}, Case{false, 0, -1}, Case{false, 0.5f, 60}, Case{true, 0.5f, 30}}) {
    SCOPED_TRACE(std::to_string(c.ignoreTimeScale) + " at scale " + std::to_string(c.timeScale));
    eng::testing::World world;
    Time::set_timeScale(c.timeScale);
    int firedAt = -1;
    tw::DelayedCall(
        0.5f, [&] { firedAt = Time::frameCount(); }, c.ignoreTimeScale);
    world.Frames(120, 1.f / 60);
    // The frame count can be compared directly because it starts afresh with each World.
    EXPECT_EQ(firedAt, c.framesToFire);
  }
}

TEST(DelayedCallTest, UpdateThenInvokeThenTweensThenLateUpdateInOneFrame) {
  std::vector<std::string> phases;
  gPhases = &phases;
  {
    eng::testing::World world;
    auto* go = new GameObject("Recorder");
    auto* rec = go->AddComponent<PhaseRecorder>();
    // The delay of 0.05 s is three frames of 1/60 s, the same as for the delayed call below, so
    // both come due in frame 3.
    rec->Invoke("Invoked", 0.05f);
    float v = 0;
    tw::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).OnUpdate([] { PhaseRecorder::Note("Tween"); });
    tw::DelayedCall(
        0.05f, [] { PhaseRecorder::Note("DelayedCall"); }, false);
    world.Frames(4, 1.f / 60);
  }
  gPhases = nullptr;
  std::vector<std::string> frame3;
  for (const auto& p : phases)
    if (p.rfind("3:", 0) == 0) frame3.push_back(p.substr(2));
  EXPECT_EQ(frame3, (std::vector<std::string>{"Update", "Invoke", "Tween", "DelayedCall", "LateUpdate"}));
}
