/*
 * Drives sequences of tweens through a test World and checks where the playhead puts each nested
 * item. The fixture holds one object whose position and scale the tweens change, and time moves in
 * fixed frames, so expected values can be worked out by hand. Building a sequence moves nothing;
 * the values change as frames run. The tests cover placement, callback order, easing, loops,
 * killing, physics steps and misuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
// A quarter is exact in binary, so repeated steps land exactly on the item boundaries used below.
constexpr float kStep = 0.25f;

class SequenceTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) { world.Frames(frames, kStep); }
  Vec3 P() const { return t->localPosition(); }

  // Members are initialised in this order: the World must exist before the object is created, and
  // the transform is read from that object.
  eng::testing::World world;
  GameObject* go = new GameObject("Box");
  Transform* t = go->transform();
};
}  // namespace

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeLine) {
  const auto lin = tw::Ease::Linear;
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::LocalMoveX(t, 1, 1).SetEase(lin))                   // 0 .. 1
      .Join(tw::LocalMoveY(t, 1, 0.5f).SetEase(lin))               // 0 .. 0.5
      .AppendInterval(0.5f)                                        // 1 .. 1.5
      .Append(tw::LocalMoveZ(t, 2, 1).SetEase(lin))                // 1.5 .. 2.5
      .Insert(0.25f, tw::ScaleX(t, 3, 0.5f).SetEase(lin))          // 0.25 .. 0.75
      .Join(tw::ScaleY(t, 2, 0.25f).SetDelay(0.25f).SetEase(lin))  // joins the last append: 1.75 .. 2
      .Prepend(tw::ScaleZ(t, 5, 0.5f).SetEase(lin));               // 0 .. 0.5, the rest 0.5 later
  // The items reach 2.5 s before the Prepend, which adds 0.5 s in front and moves all the others
  // back by that much.
  EXPECT_FLOAT_EQ(s.Duration(), 3);

  struct Row {
    // Counted from the start of the sequence, not from the previous row; the loop steps by the
    // difference.
    int frames;
    Vec3 pos, scale;
  };
  // Subtract the prepended 0.5 s to check a row. Frame 4 is 1.0 s, so 0.5 s on the earlier time
  // line: x is half way at 0.5, y has ended at 1, and the x scale is half way from 1 to 3.
  const std::vector<Row> rows = {
      {1, {0, 0, 0}, {1, 1, 3}},         // 0.25
      {2, {0, 0, 0}, {1, 1, 5}},         // 0.5
      {3, {0.25f, 0.5f, 0}, {1, 1, 5}},  // 0.75
      {4, {0.5f, 1, 0}, {2, 1, 5}},      // 1.0
      {5, {0.75f, 1, 0}, {3, 1, 5}},     // 1.25
      {6, {1, 1, 0}, {3, 1, 5}},         // 1.5
      {8, {1, 1, 0}, {3, 1, 5}},         // 2.0
      {9, {1, 1, 0.5f}, {3, 1, 5}},      // 2.25
      {10, {1, 1, 1}, {3, 2, 5}},        // 2.5
      {12, {1, 1, 2}, {3, 2, 5}},        // 3.0
  };
  int frame = 0;
  for (const Row& r : rows) {
    Step(r.frames - frame);
    frame = r.frames;
    EXPECT_TRUE(P() == r.pos) << "position at frame " << r.frames << ": " << P().x << ", " << P().y << ", " << P().z;
    const Vec3 sc = t->localScale();
    EXPECT_TRUE(sc == r.scale) << "scale at frame " << r.frames << ": " << sc.x << ", " << sc.y << ", " << sc.z;
  }
  // Completion removes the sequence together with its nested tweens.
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderThenInsertionOrder) {
  std::vector<std::string> calls;
  // The returned callback holds its own copy of the text but refers to the list, which therefore
  // has to outlive the sequence.
  auto note = [&](std::string s) { return [&calls, s] { calls.push_back(s); }; };
  tw::NewSequence()
      .InsertCallback(0.25f, note("b"))
      .InsertCallback(0.1f, note("a"))
      .InsertCallback(0.25f, note("c"))
      .AppendInterval(1)
      .AppendCallback(note("end"))
      .OnComplete(note("complete"));
  world.Frames(1, 0.3f);  // all three passed in one pass
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  // The time is now 1.2 s. The last inserted callback lies at 0.25 s and the interval adds 1 s
  // after it, so the end is not reached yet.
  world.Frames(3, 0.3f);
  EXPECT_EQ(calls.size(), 3u);
  world.Frames(1, 0.3f);  // the sequence ends at 1.25
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "end", "complete"}));
}

TEST_F(SequenceTest, SequenceEaseMapsTimeBeforeTheNestedEase) {
  struct Case {
    tw::Ease sequence, nested;
    float halfway;
  };
  const std::vector<Case> cases = {
      {tw::Ease::Unset, tw::Ease::Linear, 0.5f},       // a sequence's own default is linear
      {tw::Ease::InQuad, tw::Ease::Linear, 0.25f},     // time 0.25
      {tw::Ease::Linear, tw::Ease::OutQuad, 0.75f},    // out-quad(0.5)
      {tw::Ease::InQuad, tw::Ease::OutQuad, 0.4375f},  // out-quad(in-quad(0.5))
  };
  for (const Case& c : cases) {
    // The nested tween reads its start from the transform, so each case has to begin at 0 again.
    t->set_localPosition({0, 0, 0});
    tw::Sequence& s = tw::NewSequence();
    s.Append(tw::LocalMoveX(t, 1, 1).SetEase(c.nested));
    s.SetEase(c.sequence);
    // Half of the one-second sequence. With both eases set, in-quad turns 0.5 into 0.25, and
    // out-quad of 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    Step(2);
    EXPECT_FLOAT_EQ(P().x, c.halfway) << "sequence ease " << static_cast<int>(c.sequence) << ", nested "
                                      << static_cast<int>(c.nested);
    Step(2);
    EXPECT_FLOAT_EQ(P().x, 1);
  }
}

TEST_F(SequenceTest, NestedTweenStartsWhenThePlayheadReachesIt) {
  // Pulse up then back: the second tween reads its start (1.1) when it starts.
  int secondStarts = 0;
  float startTime = -1;
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::Scale(t, 1.1f, 0.5f).SetEase(tw::Ease::Linear))
      .Append(tw::Scale(t, 1, 0.5f).SetEase(tw::Ease::Linear).OnStart([&] {
        ++secondStarts;
        startTime = Time::time();
      }));
  Step();
  EXPECT_EQ(secondStarts, 0);
  // The playhead is now exactly on the boundary at 0.5 s, which already counts as reaching the
  // second tween.
  Step();
  EXPECT_EQ(secondStarts, 1);
  EXPECT_FLOAT_EQ(startTime, 0.5f);
  Step();
  // Half way from 1.1 back to 1. Had the start been read at creation, it would have been 1 and the
  // scale would stay there.
  EXPECT_NEAR(t->localScale().x, 1.05f, 1e-6f);
  Step();
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
  EXPECT_EQ(secondStarts, 1);
}

TEST_F(SequenceTest, KillingASequenceStopsItWhereItIsAndKillsItsTweens) {
  tw::TweenHandle nested;
  int completes = 0;
  tw::Sequence& s = tw::NewSequence();
  tw::Tween& move = tw::LocalMoveX(t, 1, 1).SetEase(tw::Ease::Linear).OnComplete([&] { ++completes; });
  // The handle is taken before nesting and still follows the tween inside the sequence.
  nested = move.handle();
  s.Append(move).OnComplete([&] { ++completes; });
  tw::TweenHandle seq = s.handle();
  Step(2);
  seq.Kill();
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(nested.IsActive());
  // Runs past the natural end at 1 s, to show that neither the movement nor a completion callback
  // comes late.
  Step(4);
  EXPECT_FLOAT_EQ(P().x, 0.5f);
  EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, RestartLoopsReplayTheNestedTweensFromTheirStart) {
  int nestedStarts = 0, steps = 0;
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::LocalMoveX(t, 1, 1).SetEase(tw::Ease::Linear).OnStart([&] { ++nestedStarts; }));
  s.SetLoops(2).OnStepComplete([&] { ++steps; });
  // At 1.5 s the second round is half done, so x is back at 0.5 and one round has been counted.
  Step(6);
  EXPECT_FLOAT_EQ(P().x, 0.5f);
  EXPECT_EQ(steps, 1);
  Step(2);
  EXPECT_FLOAT_EQ(P().x, 1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(nestedStarts, 1);  // the start value is read once
}

TEST_F(SequenceTest, YoyoSequencePlaysItsItemsBackwards) {
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::LocalMoveX(t, 1, 0.5f).SetEase(tw::Ease::Linear))
      .Append(tw::LocalMoveY(t, 1, 0.5f).SetEase(tw::Ease::Linear));
  s.SetLoops(-1, tw::LoopType::Yoyo);
  // One full forward pass. From here the time runs down: after 5 frames it is at 0.75 s, after 7
  // at 0.25 s.
  Step(4);
  EXPECT_TRUE(P() == Vec3(1, 1, 0));
  Step(1);  // back through the second tween
  EXPECT_TRUE(P() == Vec3(1, 0.5f, 0));
  Step(2);  // and half way back through the first
  EXPECT_TRUE(P() == Vec3(0.5f, 0, 0));
  Step(1);
  EXPECT_TRUE(P() == Vec3(0, 0, 0));
  // Forward again for 0.5 s: the first tween is complete and the second has not moved y.
  Step(2);
  EXPECT_TRUE(P() == Vec3(1, 0, 0));
}

TEST_F(SequenceTest, FixedUpdateSequenceAdvancesOnlyInPhysicsSteps) {
  Time::set_fixedDeltaTime(0.02f);
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::LocalMoveX(t, 1, 1).SetEase(tw::Ease::Linear));
  s.SetUpdate(tw::UpdateType::Fixed);
  // Half a physics step, so none runs yet; the next frame fills it up to 0.02 s.
  world.Frames(1, 0.01f);
  EXPECT_EQ(P().x, 0);
  world.Frames(1, 0.01f);
  EXPECT_NEAR(P().x, 0.02f, 1e-6f);
  Time::set_timeScale(0);  // no physics step runs
  world.Frames(10, 0.01f);
  EXPECT_NEAR(P().x, 0.02f, 1e-6f);
}

TEST_F(SequenceTest, MisuseIsLoggedAndIgnored) {
  tw::Tween& move = tw::LocalMoveX(t, 1, 1);
  tw::Sequence& a = tw::NewSequence();
  tw::Sequence& b = tw::NewSequence();
  a.Append(move);
  b.Append(move);  // already nested
  move.Kill();     // dies only with its sequence
  tw::Tween& endless = tw::LocalMoveY(t, 1, 0.5f).SetLoops(-1);
  b.Append(endless);  // played once inside the sequence
  // The second Append of the same tween was refused, so the only item in b is the endless tween,
  // counted with one round of 0.5 s.
  EXPECT_EQ(a.itemCount(), 1);
  EXPECT_EQ(b.itemCount(), 1);
  EXPECT_FLOAT_EQ(b.Duration(), 0.5f);
  // One warning for each misuse: nesting twice, killing a nested tween and nesting an endless one.
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 3u);
  EXPECT_TRUE(move.IsActive());
}
