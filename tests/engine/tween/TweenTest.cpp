/*
 * Checks single tweens from creation to death: start values, delays, loops, killing, linked
 * objects, clocks and the special motions. Creating a tween only registers it; the frames run by
 * the World then evaluate it, and a handle tells whether it still lives. Most tests use linear
 * easing and quarter-second frames, so that a value equals the fraction of time passed. Variables
 * captured by reference stand in for object properties, and counters show which callbacks ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
constexpr float kStep = 0.25f;  // exact in binary, so sample times land on frames

class TweenTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) { world.Frames(frames, kStep); }
  float X() const { return t->localPosition().x; }

  eng::testing::World world;
  GameObject* go = new GameObject("Box");
  Transform* t = go->transform();
};

// Suspends a routine on a tween handle and records that it was resumed. The handle has to be set
// before the routine starts, because the routine awaits whatever the member holds at that moment.
class TweenWaiter : public Behaviour {
 public:
  tw::TweenHandle tween;
  bool resumed = false;
  Routine WaitForTween() {
    co_await tween;
    resumed = true;
  }
};
}  // namespace

ENG_COMPONENT(TweenWaiter, eng::Behaviour)

TEST_F(TweenTest, FirstPlaysInThePassAfterCreationWithThatPassTime) {
  int starts = 0;
  tw::LocalMoveX(t, 1, 1).SetEase(tw::Ease::Linear).OnStart([&] { ++starts; });
  // Creation alone neither writes the property nor calls OnStart; both happen in the next pass,
  // which already counts its full 0.25 s.
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(starts, 0);
  Step();
  EXPECT_FLOAT_EQ(X(), 0.25f);
  EXPECT_EQ(starts, 1);
  Step(3);
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tw::LocalMoveX(t, 1, 1);
  Step(2);
  // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  EXPECT_FLOAT_EQ(X(), 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
  tw::LocalMoveX(t, 5, 1).SetDelay(1).SetEase(tw::Ease::Linear);
  // Half of the delay has passed, so the object can still be moved without the tween writing over
  // it.
  Step(2);
  EXPECT_EQ(X(), 0);
  t->set_localPosition({2, 0, 0});
  Step(2);  // the delay ends exactly here: the tween starts at 2
  EXPECT_FLOAT_EQ(X(), 2);
  // Half way from 2 to 5. A start read at creation would have been 0 and would give 2.5.
  Step(2);
  EXPECT_FLOAT_EQ(X(), 3.5f);
  Step(2);
  EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(TweenTest, RelativeEndIsStartPlusTheGivenValue) {
  t->set_localPosition({2, 0, 0});
  tw::LocalMoveX(t, 3, 1).SetRelative();
  t->set_localPosition({4, 0, 0});  // moved before the first pass: that is the start
  // The end is the start read in the first pass plus the offset, 4 + 3, and not the position at
  // creation plus 3.
  Step(4);
  EXPECT_FLOAT_EQ(X(), 7);
}

// One row of the loop test. Frames are totals since creation and must rise, because the test steps
// by the difference between neighbours.
struct LoopCase {
  const char* name;
  int loops;
  tw::LoopType type;
  std::vector<std::pair<int, float>> framesAndValues;  // after n frames of 0.25 s
  int stepCompletes;                                   // after the last sample
  bool completed;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  // After 41 frames, 10.25 s, the yoyo has finished ten rounds and is a quarter into the next
  // forward one, so it stands at 0.25 with ten steps counted. The incremental case starts its
  // second round at 1, which gives 1.5 after 6 frames.
  const std::vector<LoopCase> cases = {
      {"restart twice", 2, tw::LoopType::Restart, {{1, 0.25f}, {2, 0.5f}, {5, 0.25f}, {8, 1}}, 2, true},
      {"yoyo without end", -1, tw::LoopType::Yoyo, {{2, 0.5f}, {4, 1}, {5, 0.75f}, {8, 0}, {41, 0.25f}}, 10, false},
      {"incremental twice", 2, tw::LoopType::Incremental, {{2, 0.5f}, {6, 1.5f}, {8, 2}}, 2, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Tweens start from the current position, so the end of the previous case must not carry over.
    t->set_localPosition({0, 0, 0});
    int steps = 0, completes = 0;
    tw::TweenHandle h = tw::LocalMoveX(t, 1, 1)
                            .SetEase(tw::Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; })
                            .handle();
    int frame = 0;
    for (auto [n, value] : c.framesAndValues) {
      Step(n - frame);
      frame = n;
      EXPECT_NEAR(X(), value, 1e-5f) << "after " << n << " frames";
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.completed ? 1 : 0);
    EXPECT_EQ(h.IsActive(), !c.completed);
    // The endless yoyo would otherwise go on writing x during the next case. For the rows that
    // have completed this does nothing.
    h.Kill();
  }
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "Kill(true)" : "Kill(false)");
    t->set_localPosition({0, 0, 0});
    int completes = 0, kills = 0;
    tw::TweenHandle h = tw::LocalMoveX(t, 1, 1)
                            .SetEase(tw::Ease::Linear)
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; })
                            .handle();
    Step(2);
    // Kill works at once, without waiting for a pass: with true the tween first jumps to its end
    // and reports completion, with false it stays at 0.5. OnKill runs once either way.
    h.Kill(complete);
    EXPECT_FLOAT_EQ(X(), complete ? 1.f : 0.5f);
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
    // Enough frames to finish the original second, so a tween that was still alive would show
    // itself.
    Step(4);
    EXPECT_FLOAT_EQ(X(), complete ? 1.f : 0.5f);
    h.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completes, complete ? 1 : 0);
  }
}

TEST_F(TweenTest, CompleteBeforeTheFirstPassReadsTheStartAndJumpsToTheEnd) {
  t->set_localPosition({2, 0, 0});
  int completes = 0;
  // Complete skips the remaining delay of 5 s, reads the start of 2, adds the relative 1 and runs
  // the callback before it returns.
  tw::LocalMoveX(t, 1, 1).SetRelative().SetDelay(5).OnComplete([&] { ++completes; }).Complete();
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyingTheLinkedOrTargetObjectDropsTheTweenSilently) {
  for (bool viaLink : {true, false}) {
    SCOPED_TRACE(viaLink ? "linked object" : "target object");
    auto* owner = new GameObject("Owner");
    auto* moved = new GameObject("Moved");
    float value = 0;
    int callbacks = 0;
    // A tween on plain variables knows no object, so it needs SetLink to end with one. LocalMoveX
    // is tied to its target without a link.
    tw::Tween& tw = viaLink ? tw::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetLink(owner)
                            : tw::LocalMoveX(moved->transform(), 1, 1);
    tw.SetEase(tw::Ease::Linear).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    tw::TweenHandle h = tw.handle();
    Step(2);
    Object::Destroy(viaLink ? owner : moved);
    Step(4);
    EXPECT_FALSE(h.IsActive());
    // Unlike Kill, losing the object runs neither OnComplete nor OnKill.
    EXPECT_EQ(callbacks, 0);
    if (viaLink) {
      EXPECT_FLOAT_EQ(value, 0.75f);  // Destroy takes effect at the end of the next frame
    }
  }
}

TEST_F(TweenTest, RunsWhileItsObjectIsInactive) {
  // Being inactive does not pause a tween: it covers the whole second and reaches its end while
  // the object stays switched off.
  go->SetActive(false);
  tw::LocalMoveX(t, 1, 1);
  Step(4);
  EXPECT_EQ(X(), 1);
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroUnscaledDoesNot) {
  Time::set_timeScale(0);
  float scaled = 0, unscaled = 0;
  tw::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(tw::Ease::Linear);
  tw::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetEase(tw::Ease::Linear).SetUpdate(true);
  Step(2);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  // Two more frames are 0.5 s of real time. The scaled tween gets half of that, 0.25 s, and the
  // unscaled one gets it all and finishes.
  Time::set_timeScale(0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, FixedUpdateTweenAdvancesOnlyInPhysicsSteps) {
  Time::set_fixedDeltaTime(0.02f);
  float fixed = 0, normal = 0;
  tw::To([&] { return fixed; }, [&](float v) { fixed = v; }, 1, 1)
      .SetEase(tw::Ease::Linear)
      .SetUpdate(tw::UpdateType::Fixed);
  // The same tween on the normal update is the control: it takes the full 3 / 60 = 0.05 s, while
  // the fixed one has received two steps of 0.02 s.
  tw::To([&] { return normal; }, [&](float v) { normal = v; }, 1, 1).SetEase(tw::Ease::Linear);
  std::vector<float> afterFrame;
  for (int i = 0; i < 3; ++i) {
    world.Frames(1, 1.f / 60);
    afterFrame.push_back(fixed);
  }
  // Frames of 1/60 s with steps of 0.02 s: no step in the first frame, one in each of the next two.
  EXPECT_EQ(afterFrame[0], 0);
  EXPECT_NEAR(afterFrame[1], 0.02f, 1e-6f);
  EXPECT_NEAR(afterFrame[2], 0.04f, 1e-6f);
  EXPECT_NEAR(normal, 0.05f, 1e-6f);
}

TEST_F(TweenTest, LateTweensRunAfterLateUpdate) {
  float normal = 0, late = 0;
  tw::To([&] { return normal; }, [&](float v) { normal = v; }, 1, 1).SetEase(tw::Ease::Linear);
  tw::To([&] { return late; }, [&](float v) { late = v; }, 1, 1)
      .SetEase(tw::Ease::Linear)
      .SetUpdate(tw::UpdateType::Late);
  // Moving to the late pass costs no time: after two frames both tweens have received the same 0.5
  // s.
  Step(2);
  EXPECT_FLOAT_EQ(normal, 0.5f);
  EXPECT_FLOAT_EQ(late, 0.5f);
}

TEST_F(TweenTest, AutoKillOffKeepsTheCompletedTweenAtItsEndUntilKilled) {
  tw::TweenHandle h = tw::LocalMoveX(t, 1, 1).SetAutoKill(false).handle();
  // Twice the duration. The tween stops playing at its end but stays registered, so its handle
  // remains active until Kill.
  Step(8);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(X(), 1);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstPass) {
  int completes = 0;
  tw::LocalMoveX(t, 3, 0).OnComplete([&] { ++completes; });
  EXPECT_EQ(X(), 0);
  // Even with no duration the value is not written at creation. The first pass takes it straight
  // to the end and completes it.
  Step();
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LaterCreatedTweenWinsOnTheSamePropertyAndCallbackTweensWaitForTheNextPass) {
  tw::LocalMoveX(t, 10, 1).SetEase(tw::Ease::Linear);
  tw::LocalMoveX(t, -10, 1).SetEase(tw::Ease::Linear);
  Step();
  // The first writes 2.5; the second starts after it in the same pass, reads
  // 2.5 as its start and writes last: 2.5 + (-10 - 2.5) / 4.
  EXPECT_FLOAT_EQ(X(), -0.625f);
  // Removes both movers by their target, so that they take no part in the second half of the test.
  tw::Kill(t);

  float value = 0;
  tw::DelayedCall(0,
                  [&] { tw::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(tw::Ease::Linear); });
  Step();
  EXPECT_EQ(value, 0);  // created inside this pass: first evaluated in the next one
  Step();
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, KillByTargetReturnsHowManyDied) {
  auto* other = new GameObject("Other");
  tw::LocalMoveX(t, 1, 1);
  tw::Scale(t, 2, 1);
  tw::LocalMoveX(other->transform(), 1, 1);
  // Tweens count by the transform they act on: the move and the scale on this one die, and the
  // move on the other object survives.
  EXPECT_EQ(tw::Kill(t), 2);
  EXPECT_EQ(tw::ActiveCount(), 1);
}

struct RotationCase {
  const char* name;
  float from, to;
  tw::RotateMode mode;
  float halfway, quarter;  // local y angle read back, in [0, 360)
};

// Fast turns by the smaller angle: 350 to 10 is +20, giving 355 at a quarter and 0 half way.
// Beyond 360 the plain difference counts: 10 to 350 is +340, giving 95 and then 180.
TEST_F(TweenTest, FastRotationTakesTheShortWayBeyond360TurnsAsGiven) {
  const std::vector<RotationCase> cases = {
      {"fast across 0", 350, 10, tw::RotateMode::Fast, 0, 355},
      {"fast the other way", 10, 350, tw::RotateMode::Fast, 0, 5},
      {"beyond 360, a whole turn", 0, 360, tw::RotateMode::FastBeyond360, 180, 90},
      {"beyond 360, the long way", 10, 350, tw::RotateMode::FastBeyond360, 180, 95},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    t->set_localEulerAngles({0, c.from, 0});
    tw::LocalRotate(t, {0, c.to, 0}, 1, c.mode).SetEase(tw::Ease::Linear);
    Step();
    // The difference is taken as an angle, so a reading just below 360 still matches an expected
    // 0.
    EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().y, c.quarter), 0, 1e-3f);
    Step();
    EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().y, c.halfway), 0, 1e-3f);
    Step(2);
    EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().y, c.to), 0, 1e-3f);
  }
}

TEST_F(TweenTest, LookAtTurnsToFaceTheTarget) {
  t->set_position({1, 0, 0});
  // The point lies straight behind along -z, so the object has to turn by half a circle and end up
  // facing Vec3::back.
  tw::LookAt(t, {1, 0, -5}, 1);
  Step(2);
  // Half way through the tween must still be turning; a jump to the final direction would fail
  // here.
  EXPECT_GT(Vec3::Angle(t->forward(), Vec3::back), 1);
  Step(2);
  EXPECT_NEAR(Vec3::Angle(t->forward(), Vec3::back), 0, 0.05f);
}

TEST_F(TweenTest, PunchStaysWithinThePunchPeaksAfterTheFirstSegmentAndEndsOnTheStart) {
  // Vibrato 10 over 0.4 s: 4 segments lasting 1, 2, 3 and 4 tenths of the duration.
  const Vec3 start{1, 1, 1};
  t->set_localScale(start);
  tw::PunchScale(t, {0.12f, 0.12f, 0.12f}, 0.4f, 10, 1);
  // Both limits start at the resting scale, so they record how far the punch goes to either side
  // of it.
  float lo = 1, hi = 1;
  for (int i = 1; i <= 40; ++i) {
    world.Frames(1, 0.01f);
    const float x = t->localScale().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    // The first of the four segments lasts a tenth of 0.4 s, which is four frames of 0.01 s, so
    // the full punch of 0.12 is reached here.
    if (i == 4) {
      EXPECT_NEAR(x, 1.12f, 1e-4f) << "end of the first segment";
    }
  }
  EXPECT_GE(lo, 1 - 0.12f - 1e-6f);
  EXPECT_LE(hi, 1 + 0.12f + 1e-6f);
  EXPECT_LT(lo, 0.95f);  // it did swing back
  EXPECT_TRUE(t->localScale().Equals(start));
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, JumpEndsExactlyOnItsEndAndPeaksJumpPowerAboveTheLine) {
  t->set_position({0, 0, 0});
  const Vec3 end{4, 2, 8};
  tw::Jump(t, end, 3, 1, 1);
  float peakAboveLine = -1;
  for (int i = 1; i <= 100; ++i) {
    world.Frames(1, 0.01f);
    const Vec3 p = t->position();
    // Half way, x is 2 and the line is at 2 * 2 / 4 = 1, so a jump of 3 puts the object at y = 4.
    // Measuring from the line keeps the climb to the end point out of the peak.
    const float line = end.y * p.x / end.x;  // x moves linearly, so it gives the fraction
    peakAboveLine = std::max(peakAboveLine, p.y - line);
  }
  EXPECT_NEAR(peakAboveLine, 3, 1e-3f);
  EXPECT_TRUE(t->position().Equals(end));
}

TEST_F(TweenTest, RoutineAwaitingAHandleResumesWhenTheTweenCompletes) {
  auto* waiter = go->AddComponent<TweenWaiter>();
  waiter->tween = tw::LocalMoveX(t, 1, 0.5f).handle();
  waiter->StartCoroutine(waiter->WaitForTween());
  // Half of the 0.5 s tween has passed, so the routine must still be waiting.
  Step();
  EXPECT_FALSE(waiter->resumed);
  // The first of these frames completes the tween; the second leaves room for the routine to be
  // resumed.
  Step(2);
  EXPECT_TRUE(waiter->resumed);
}

TEST_F(TweenTest, MissingTargetIsLoggedAndSkipped) {
  // A missing target still yields a tween that the chained calls can use, but it is never active,
  // so its callback would fail the test if it ran.
  tw::Tween& tween = tw::LocalMoveX(nullptr, 1, 1).SetEase(tw::Ease::OutBack).OnComplete([] { FAIL(); });
  EXPECT_FALSE(tween.IsActive());
  Step(8);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"Tween: LocalMoveX was given no target; the tween is skipped"});
}

TEST_F(TweenTest, KillBeforeReplaceLeavesTheSecondState) {
  // A container shown and hidden again within its 0.2 s fade: the hide wins.
  float alpha = 0;
  bool shown = false, hidden = false;
  tw::TweenHandle fade;
  // Ends the running fade before starting the next, so two tweens never write alpha together. On
  // the first call the handle is still empty and Kill has nothing to end. The flag is held by
  // reference and must outlive the fade.
  auto fadeTo = [&](float target, bool& done) {
    fade.Kill();
    fade = tw::To([&] { return alpha; }, [&](float a) { alpha = a; }, target, 0.2f)
               .OnComplete([&done] { done = true; })
               .handle();
  };
  fadeTo(1, shown);
  // Six frames are 0.1 s, half of the fade. The second call then kills it without completing it,
  // so shown stays false, and the fade back starts from the alpha reached so far.
  world.Frames(6, 1.f / 60);
  fadeTo(0, hidden);
  // Half a second is well beyond the 0.2 s fade, so the first one would have completed too if it
  // had survived.
  world.Frames(30, 1.f / 60);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(alpha, 0);
}
