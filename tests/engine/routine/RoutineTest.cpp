/*
 * Checks when coroutines, detached tasks and calls by name run, and what stops them. A single
 * component, Waiter, holds the routines and counts what they do; the tests start them, run a
 * number of frames and compare the counters or a log of strings. Starting a routine runs it at
 * once up to its first wait, and the frames do the rest. Where no frame length is given, the
 * expected counts rest on 60 frames a second, so half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {
// The routines write to plain public members, so a test can see how far they got without holding
// on to the coroutine.
class Waiter : public Behaviour {
 public:
  // -1 means not resumed yet; a test that starts the routine again must set it back first.
  int resumedAtFrame = -1;
  // Optional and owned by the test. While it is null the routine and DropBomb only update their
  // own members.
  std::vector<std::string>* order = nullptr;
  // Shared by DropBomb and DisableObj, so it counts calls of either.
  int drops = 0;

  Routine WaitThenMark(float seconds) {
    co_await Wait{seconds};
    resumedAtFrame = Time::frameCount();
    if (order) order->push_back("routine");
  }
  // Has no end of its own and runs until something stops it. The count goes up after the wait, so
  // starting it adds nothing and each later frame adds one.
  Routine Ticker() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  void DropBomb() {
    ++drops;
    if (order) order->push_back("DropBomb");
  }
  void DisableObj() { ++drops; }
  int ticks = 0;

  // log is used again after the wait, so the vector has to live until the routine ends or is
  // stopped.
  Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await Wait{0.1f};
    log->push_back("child end");
  }
  Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // The parent is held here until the child has run to its end, and its last line therefore
    // comes after "child end".
    co_await Child(log);
    log->push_back("parent after child");
  }
  Routine AfterPhysicsStep(int* stepsSeen) {
    co_await WaitFixed{};
    *stepsSeen = fixedSteps;
  }
  // Counts before it waits, unlike Ticker, so the first count is made at the start and n frames
  // later polls is n + 1.
  Task Poll() {
    for (;;) {
      ++polls;
      co_await NextFrame{};
    }
  }
  void FixedUpdate() override { ++fixedSteps; }
  int fixedSteps = 0;
  int polls = 0;
};
}  // namespace

ENG_COMPONENT(Waiter, eng::Behaviour)
ENG_METHODS(Waiter, DropBomb, DisableObj)

class RoutineTest : public ::testing::Test {
 protected:
  // The frame after loading lets the component get through its start-up before a test begins to
  // count.
  void SetUp() override {
    world.Load(R"({"objects": [{"id": "w", "name": "W", "components": [{"type": "Waiter"}]}]})");
    w = world.Find<Waiter>("W");
    world.Frames(1);
  }
  eng::testing::World world;
  Waiter* w = nullptr;
};

TEST_F(RoutineTest, AHalfSecondWaitCountsFramesOfGameTime) {
  struct Case {
    float dt;
    float scale;
    int frames;  // frames after the start frame; -1 = never within 200
  };
  // Game time is frame length times scale. At 1/64 s and scale 0.5 a frame adds 1/128 s, so half a
  // second takes 64 frames; at scale 0 no time passes and the wait never ends.
  for (Case c : {Case{1.f / 64, 1, 32}, Case{1.f / 60, 1, 30}, Case{1.f / 64, 0.5f, 64}, Case{1.f / 60, 0, -1}}) {
    Time::set_timeScale(c.scale);
    w->resumedAtFrame = -1;
    world.Frames(1, c.dt);  // the new scale applies from this frame's clocks
    const int start = Time::frameCount();
    w->StartCoroutine(w->WaitThenMark(0.5f));
    // Stops one frame short of the expected one, to show that the routine doesn't resume early.
    // For 32 frames it runs 31, checks, and then runs the last.
    world.Frames(c.frames < 0 ? 200 : c.frames - 1, c.dt);
    EXPECT_EQ(w->resumedAtFrame, -1) << "dt " << c.dt << " scale " << c.scale;
    if (c.frames > 0) {
      world.Frames(1, c.dt);
      EXPECT_EQ(w->resumedAtFrame, start + c.frames) << "dt " << c.dt << " scale " << c.scale;
    }
    // A routine still waiting, as with scale 0, must not carry over into another case and write
    // its frame there.
    w->StopAllCoroutines();
  }
  Time::set_timeScale(1);
}

TEST_F(RoutineTest, DeactivationStopsARoutineForGoodButDisablingDoesNot) {
  w->StartCoroutine(w->Ticker());
  world.Frames(3);
  EXPECT_EQ(w->ticks, 3);
  w->set_enabled(false);
  world.Frames(2);
  EXPECT_EQ(w->ticks, 5);
  w->gameObject()->SetActive(false);
  world.Frames(2);
  w->gameObject()->SetActive(true);
  world.Frames(2);
  // The two frames after reactivation add nothing: the routine was ended, not paused. The ticks
  // are the 3 at the start and the 2 while disabled.
  EXPECT_EQ(w->ticks, 5);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsTheErrorAndRunsNothing) {
  w->gameObject()->SetActive(false);
  EXPECT_EQ(w->StartCoroutine(w->Ticker()), nullptr);
  EXPECT_EQ(world.LogTexts(LogType::Error),
            std::vector<std::string>{"Coroutine couldn't be started because the the game object 'W' is inactive!"});
}

TEST_F(RoutineTest, InvokeFiresOnceAfterItsDelayEvenWhenDisabledAndInactive) {
  // Unlike a coroutine, the pending call survives both switches below and still fires in the 30th
  // frame.
  w->Invoke("DropBomb", 0.5f);
  w->set_enabled(false);
  w->gameObject()->SetActive(false);
  world.Frames(29);
  EXPECT_EQ(w->drops, 0);
  world.Frames(1);
  EXPECT_EQ(w->drops, 1);
  world.Frames(60);
  EXPECT_EQ(w->drops, 1);
}

TEST_F(RoutineTest, CancelInvokeAndDestroyDropPendingCallsAndUnknownNamesWarn) {
  w->Invoke("DisableObj", 0.1f);
  EXPECT_TRUE(w->IsInvoking("DisableObj"));
  w->CancelInvoke("DisableObj");
  EXPECT_FALSE(w->IsInvoking("DisableObj"));
  w->Invoke("NoSuchMethod", 0);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{
                "Invoke of Waiter.NoSuchMethod: no method of that name is registered; the call will do nothing."})
      << "the unknown name is named at the call";
  // Ten frames are about 0.17 s, past the cancelled call's 0.1 s, so drops would be 1 had the
  // cancel not worked. The unknown name warns a second time when its call falls due.
  world.Frames(10);
  EXPECT_EQ(w->drops, 0);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            (std::vector<std::string>{
                "Invoke of Waiter.NoSuchMethod: no method of that name is registered; the call will do nothing.",
                "Trying to Invoke method: Waiter.NoSuchMethod couldn't be called."}));

  // A second behaviour's pending call dies with it.
  auto* other = w->gameObject()->AddComponent<Waiter>();
  other->Invoke("DropBomb", 0.1f);
  Object::Destroy(other);
  world.Frames(20);
  EXPECT_EQ(w->drops, 0);
}

TEST_F(RoutineTest, WorkDueAtTheSameTimeRunsInSchedulingOrder) {
  std::vector<std::string> order;
  w->order = &order;
  // Both are due after 0.5 s, in the same frame, so only the order of these two lines decides
  // which runs first.
  w->Invoke("DropBomb", 0.5f);
  w->StartCoroutine(w->WaitThenMark(0.5f));
  world.Frames(30);
  EXPECT_EQ(order, (std::vector<std::string>{"DropBomb", "routine"}));
}

TEST_F(RoutineTest, AZeroWaitResumesInTheNextFrameNeverTheSameOne) {
  w->StartCoroutine(w->WaitThenMark(0));
  EXPECT_EQ(w->resumedAtFrame, -1);
  int now = Time::frameCount();
  world.Frames(1);
  EXPECT_EQ(w->resumedAtFrame, now + 1);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
  std::vector<std::string> log;
  w->StartCoroutine(w->Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // Five frames are about 0.083 s, short of the child's 0.1 s, and seven are about 0.117 s.
  // Neither check falls on the sixth frame, where rounding could tip the result.
  world.Frames(5);
  EXPECT_EQ(log.size(), 2u);
  world.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST_F(RoutineTest, WaitFixedResumesAfterTheNextPhysicsStep) {
  int seen = -1;
  const int before = w->fixedSteps;
  w->StartCoroutine(w->AfterPhysicsStep(&seen));
  // Starting alone doesn't reach the line after the wait, so the variable still has its first
  // value.
  EXPECT_EQ(seen, -1);
  world.Frames(1, 0.02f);  // one physics step in this frame
  EXPECT_EQ(seen, before + 1) << "resumed right after the step, before any later one";
}

TEST_F(RoutineTest, ATaskGoesOnWhileItsObjectIsInactiveAndStopsWithItsOwner) {
  w->Poll().Forget(w);
  EXPECT_EQ(w->polls, 1);
  w->gameObject()->SetActive(false);
  // Neither the inactive object nor this call ends the task, which goes on from 1 to 4 in three
  // frames. A routine begun with StartCoroutine would have ended already at the line above.
  w->StopAllCoroutines();
  world.Frames(3);
  EXPECT_EQ(w->polls, 4);
  auto* other = w->gameObject()->AddComponent<Waiter>();
  other->Poll().Forget(other);
  // Tasks are counted along with routines. The two here are one for w and one for the new
  // component, which also runs although its object is inactive.
  EXPECT_EQ(Scheduler::Get().routineCount(), 2);
  Object::Destroy(other);
  world.Frames(3);
  EXPECT_EQ(Scheduler::Get().routineCount(), 1) << "the destroyed owner's task is gone";
  EXPECT_EQ(w->polls, 7);
}
