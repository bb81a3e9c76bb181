#include <gtest/gtest.h>

#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/environment/EnvironmentBehaviorToolsSO.h"
#include "foundation/environment/ObjPopUpMover.h"
#include "foundation/environment/WrapObjMover.h"
#include "foundation/events/EnvironmentBehaviouSignalsSo.h"
#include "foundation/events/PlayerSharedDataSO.h"
#include "tests/support/VecNear.h"

using namespace eng;

namespace {

TEST(EnvironmentBehaviorToolsTest, ClosestPointOfASegment) {
  struct Case {
    Vec3 point, a, b, expected;
  };
  for (const Case& c :
       {Case{{5, 3, 0}, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}}, Case{{-4, 1, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
        Case{{12, 0, 7}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, Case{{3, 3, 3}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}})
    EXPECT_THAT(EnvironmentBehaviorToolsSO::GetClosest(c.point, c.a, c.b), test_support::VecNear(c.expected));
}

class EnvironmentMoversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/env/Dispatcher.asset.json", R"({"type": "OstrinUpdateDispatcherSO"})");
    world.AddFile("assets/env/Shared.asset.json", R"({"type": "PlayerSharedDataSO"})");
    world.AddFile("assets/env/Signals.asset.json", R"({"type": "EnvironmentBehaviouSignalsSo"})");
  }
  // A wrapping mover at x = 100 whose path runs from local z 0 to z -10 (the
  // scenery comes towards the plane), with two objects and an empty slot.
  void LoadWrap(float speed, bool startOnAwake = true) {
    world.Load(R"({"objects": [
      {"id": "Observer", "components": [{"type": "OstrinUpdateObserver", "fields": {"_dispatcher": {"asset": "env/Dispatcher"}}}]},
      {"id": "Wrap", "transform": {"p": [100, 0, 0]}, "components": [{"type": "WrapObjMover", "fields": {
          "_startOnAwake": )" +
               std::string(startOnAwake ? "true" : "false") + R"(,
          "_startLocal": [0, 0, 0], "_finishLocal": [0, 0, -10],
          "_transformToMove": [{"ref": "A"}, null, {"ref": "B"}],
          "_updateDispatcherObj": {"asset": "env/Dispatcher"}, "_playerSharedData": {"asset": "env/Shared"},
          "_environmentBehaviouSignalsObj": {"asset": "env/Signals"}}}],
        "children": [{"id": "A", "transform": {"p": [2, 0, -3]}}, {"id": "B", "transform": {"p": [0, 1, -9.5]}}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors()[0];
    Shared()->BgMoveSpeedUpdated(speed);
  }
  PlayerSharedDataSO* Shared() { return dynamic_cast<PlayerSharedDataSO*>(AssetDatabase::Get().Load("env/Shared")); }
  EnvironmentBehaviouSignalsSo* Signals() {
    return dynamic_cast<EnvironmentBehaviouSignalsSo*>(AssetDatabase::Get().Load("env/Signals"));
  }
  Vec3 Pos(const char* name) { return world.FindObject(name)->transform()->position(); }

  eng::testing::World world;
};

TEST_F(EnvironmentMoversTest, WrappingObjectsStepEachPhysicsStepAndStayPutAtSpeedZero) {
  LoadWrap(0);
  auto* mover = world.Find<WrapObjMover>("Wrap");
  EXPECT_TRUE(mover->_isMoving);
  EXPECT_FLOAT_EQ(mover->_pathDistance, 10);
  EXPECT_THAT(mover->_movingAxis, test_support::VecNear(Vec3(0, 0, -1)));
  ASSERT_EQ(mover->_transformOffsetsWorld.size(), 3u);
  EXPECT_THAT(mover->_transformOffsetsWorld[0], test_support::VecNear(Vec3(2, 0, 0)));
  EXPECT_THAT(mover->_transformOffsetsWorld[1], test_support::VecNear(Vec3::zero));
  world.Seconds(1);
  EXPECT_THAT(Pos("A"), test_support::VecNear(Vec3(102, 0, -3)));

  Shared()->BgMoveSpeedUpdated(2);
  const int steps = 10;
  for (int i = 0; i < steps; ++i) world.Frames(1, Time::fixedDeltaTime());
  // Each step takes the objects back along the path, towards the start.
  EXPECT_THAT(Pos("A"), test_support::VecNear(Vec3(102, 0, -3 + 2 * Time::fixedDeltaTime() * steps), 1e-3f));
}

TEST_F(EnvironmentMoversTest, AnObjectAPathLengthPastTheStartWrapsToJustBeyondItWithItsOffset) {
  LoadWrap(0);
  auto* mover = world.Find<WrapObjMover>("Wrap");
  struct Case {
    float z;         // world z of A (offset x = 2) before the step
    float expected;  // world z after it
  };
  // Speed 0: only the wrap acts. The start is z = 0 and the path runs 10
  // towards -z; whichever side an object is too far on, it lands 0.5 beyond
  // the start, away from the finish.
  for (Case c : {Case{10.5f, 0.5f}, Case{9.5f, 9.5f}, Case{-10.5f, 0.5f}, Case{-4, -4}}) {
    world.FindObject("A")->transform()->set_position(Vec3(102, 0, c.z));
    mover->CustomUpdate(1.0f);
    EXPECT_THAT(Pos("A"), test_support::VecNear(Vec3(102, 0, c.expected)));
  }
  // The empty slot is skipped and B, on the path, stays put at speed 0.
  EXPECT_THAT(Pos("B"), test_support::VecNear(Vec3(100, 1, -9.5f)));
}

TEST_F(EnvironmentMoversTest, TheStopSignalAndDisablingStopTheWrapping) {
  LoadWrap(3);
  Signals()->StopTowardAnimatedBg();
  auto* mover = world.Find<WrapObjMover>("Wrap");
  EXPECT_FALSE(mover->_isMoving);
  const Vec3 at = Pos("A");
  world.Seconds(0.5f);
  EXPECT_THAT(Pos("A"), test_support::VecNear(at));

  mover->StartMoving();
  world.Seconds(0.1f);
  EXPECT_GT(Pos("A").z, at.z);
  mover->set_enabled(false);
  EXPECT_FALSE(mover->_isMoving);
  const Vec3 stopped = Pos("A");
  world.Seconds(0.5f);
  EXPECT_THAT(Pos("A"), test_support::VecNear(stopped));
  // Disabled, it no longer listens: re-enabling without start-on-awake stays idle.
  mover->_startOnAwake = false;
  mover->set_enabled(true);
  EXPECT_FALSE(mover->_isMoving);
}

// A pop-up mover at the origin whose objects start 4 below their places.
class PopUpTest : public EnvironmentMoversTest {
 protected:
  ObjPopUpMover* LoadPopUp(bool startOnAwake) {
    world.Load(R"({"objects": [
      {"id": "Pop", "components": [{"type": "ObjPopUpMover", "fields": {
          "_startOnAwake": )" +
               std::string(startOnAwake ? "true" : "false") + R"(, "_time": 0.5,
          "_startLocal": [0, -4, 0], "_transformToMove": [{"ref": "Tree"}, null, {"ref": "Rock"}],
          "_environmentBehaviouSignalsObj": {"asset": "env/Signals"}}}],
        "children": [{"id": "Tree", "transform": {"p": [1, 0, 5]}}, {"id": "Rock", "transform": {"p": [-2, 0, 8]}}]}]})");
    EXPECT_TRUE(world.lastLoadErrors().empty());
    return world.Find<ObjPopUpMover>("Pop");
  }
};

TEST_F(PopUpTest, ObjectsWaitDisplacedAndPopToTheirPlacesOnTheSignal) {
  ObjPopUpMover* mover = LoadPopUp(false);
  EXPECT_THAT(mover->_segmentWorld, test_support::VecNear(Vec3(0, 4, 0)));
  EXPECT_THAT(Pos("Tree"), test_support::VecNear(Vec3(1, -4, 5)));
  EXPECT_THAT(Pos("Rock"), test_support::VecNear(Vec3(-2, -4, 8)));
  world.Seconds(1);
  EXPECT_THAT(Pos("Tree"), test_support::VecNear(Vec3(1, -4, 5)));

  Signals()->StartPopUpBg();
  Signals()->StartPopUpBg();  // a running pop-up is not started again
  EXPECT_TRUE(mover->_isMoving);
  EXPECT_EQ(tw::ActiveCount(), 1);
  world.Seconds(0.3f);
  EXPECT_GT(Pos("Tree").y, -4);
  world.Seconds(0.4f);
  EXPECT_FALSE(mover->_isMoving);
  EXPECT_THAT(Pos("Tree"), test_support::VecNear(Vec3(1, 0, 5)));
  EXPECT_THAT(Pos("Rock"), test_support::VecNear(Vec3(-2, 0, 8)));

  // A completed pop-up runs again from the start.
  Signals()->StartPopUpBg();
  EXPECT_THAT(Pos("Tree"), test_support::VecNear(Vec3(1, -4, 5)));
  EXPECT_TRUE(mover->_isMoving);
}

TEST_F(PopUpTest, DisablingMidWayLeavesTheObjectsWhereTheyAre) {
  ObjPopUpMover* mover = LoadPopUp(true);
  world.Seconds(0.2f);
  const Vec3 mid = Pos("Tree");
  EXPECT_GT(mid.y, -4);
  EXPECT_LT(mid.y, 0.5f);
  mover->set_enabled(false);
  EXPECT_FALSE(mover->_isMoving);
  world.Seconds(1);
  EXPECT_THAT(Pos("Tree"), test_support::VecNear(mid));
  Signals()->StartPopUpBg();  // no longer listening
  EXPECT_FALSE(mover->_isMoving);
}

}  // namespace
