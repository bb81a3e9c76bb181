// Free steering of the bomb stack in the end zone: its settings, when it
// starts, the speed per axis with acceleration and braking, the height band,
// the bombs' tilt and its switch-off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/World.h"
#include "run/hud/IngameUI.h"
#include "run/level/levelmanager.h"
#include "run/level/ringmanager.h"
#include "run/stack/FunControlEndPhaseConfig.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {
// Scene for the steering tests. The two bombs are listed in activeRocketList from the start, so no
// prefab is needed. B0 is turned by 30 degrees, which shows whether a tilt is applied in the
// bomb's own frame. The display lies outside the stack's hierarchy, so it can follow the height
// only if the stack moves it. With moveSpeed 0 the stack does not travel forward.
constexpr const char* kFunStack = R"({"objects": [
  {"id": "ab", "name": "AB", "components": [{"type": "ABmanager"}]},
  {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI"}]},
  {"id": "rings", "name": "Rings", "components": [{"type": "ringmanager"}]},
  {"id": "s", "name": "Stack", "transform": {"p": [0, 10, 0]}, "components": [{"type": "newrocketContrlr", "fields": {
     "moveParent": {"ref": "mp"}, "rocketObj": {"ref": "ro"}, "LevelDisplayObj": {"ref": "display"},
     "UI": {"ref": "hud#IngameUI"}, "rM": {"ref": "rings#ringmanager"}, "moveSpeed": 0, "swipeSpeed": 10,
     "activeRocketList": [{"ref": "b0#meshRocket"}, {"ref": "b1#meshRocket"}]}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj", "children": [
       {"id": "b0", "name": "B0", "transform": {"r": [0, 30, 0]}, "components": [{"type": "meshRocket"}]},
       {"id": "b1", "name": "B1", "components": [{"type": "meshRocket"}]}]}]}]},
  {"id": "display", "name": "Display", "transform": {"p": [0, 12, 0]}}
]})";

struct SteerWorld : ::testing::Test {
  eng::testing::World world;
  newrocketContrlr* stack = nullptr;
  Transform* rocketObj = nullptr;
  void SetUp() override {
    world.Load(kFunStack);
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    rocketObj = world.FindObject("Stack/MP/RocketObj")->transform();
    ASSERT_TRUE(stack && rocketObj);
    stack->StartRocket();
    // Speed and sideways limits are set after StartRocket, so these are the values in force while
    // a test steers.
    stack->moveSpeed = 0;
    stack->xMin = -4;
    stack->xMax = 4;
  }
  // The end zone flag has to be set first, since TryActivateFunControl does nothing outside the
  // end zone.
  void Steer() {
    stack->isEndPart = true;
    stack->TryActivateFunControl();
  }
  // One frame with the finger moved by d pixels.
  void Drag(Vec2 d) {
    // Touch positions are absolute, so the offsets are summed up in finger_. Press has to come
    // before the first Drag, because a touch can only move once it has begun.
    finger_ += d;
    world.input().TouchMove(0, finger_);
    world.Frames(1);
  }
  void Press() {
    world.input().TouchBegin(0, finger_);
    world.Frames(1);
  }
  Quat BombRotation(const char* name) const {
    return world.FindObject(std::string("Stack/MP/RocketObj/") + name)->transform()->localRotation();
  }
  Vec2 finger_{500, 500};
};
}  // namespace

// A controller made without a world has no config and answers with its built-in defaults.
// Sanitising raises negative speeds, braking and input scales to 0, and lifts an upper height
// offset below the lower one up to it: -1 with a lower offset of 2 becomes 2.
TEST(FunControlSettings, WithoutAnAssetTheDefaultsApplyAndAnAssetIsSanitised) {
  newrocketContrlr c;
  EXPECT_EQ((std::vector<float>{c.FunMaxSpeedX(), c.FunMaxSpeedY(), c.FunAcceleration(), c.FunDeceleration(),
                                c.FunTiltPitchMaxX(), c.FunTiltRollMaxZ(), c.FunTiltLerp(), c.FunYMinOffset(),
                                c.FunYMaxOffset(), c.FunDesktopInputScale(), c.FunMobileInputScale(),
                                newrocketContrlr::DefaultFunMobileInputDeltaDivisor}),
            (std::vector<float>{10, 8, 30, 40, 10, 14, 9, -4, 4, 1, 1, 18}));
  FunControlEndPhaseConfig bad;
  bad._maxSpeedX = -3;
  bad._deceleration = -1;
  bad._mobileInputScale = -2;
  bad._tiltPitchMaxX = -7;
  bad._yMinOffset = 2;
  bad._yMaxOffset = -1;
  bad.OnValidate();
  EXPECT_EQ(bad._maxSpeedX, 0);
  EXPECT_EQ(bad._deceleration, 0);
  EXPECT_EQ(bad._mobileInputScale, 0);
  EXPECT_EQ(bad._tiltPitchMaxX, -7) << "tilt maxima are left as they are";
  EXPECT_EQ(bad._yMaxOffset, 2);
  // From here on the getters read the asset: the upper offset is now 2 where the default was 4.
  c._funControlConfig = &bad;
  EXPECT_EQ(c.FunMaxSpeedY(), 8) << "an asset answers with its own values";
  EXPECT_EQ(c.FunYMaxOffset(), 2);
}

TEST_F(SteerWorld, SteeringStartsOnlyInTheEndZone) {
  stack->TryActivateFunControl();
  EXPECT_FALSE(stack->IsFunControlActive()) << "not in the end zone";
  Steer();
  EXPECT_TRUE(stack->IsFunControlActive());
  EXPECT_FALSE(stack->stopCircleMovement) << "the input is unlocked";
}

TEST_F(SteerWorld, TheEndZoneAfterADropStartsSteeringASecondLaterOnlyWithAStar) {
  // The case without a star runs first because it leaves steering off, so the second case can
  // start from the same situation.
  for (int stars : {0, 1}) {
    world.Find<IngameUI>("HUD")->starVal = stars;
    stack->isForward = false;
    stack->RotateBombEnd();
    stack->isEndPart = true;
    world.Seconds(0.9f);
    EXPECT_FALSE(stack->IsFunControlActive()) << stars;
    // 0.9 s and then 1.1 s after RotateBombEnd enclose the delay of one second. The star decides
    // only whether steering starts, not when.
    world.Seconds(0.2f);
    EXPECT_EQ(stack->IsFunControlActive(), stars == 1) << stars;
    // Brings the stack back for the second round: it is enabled again and taken out of the end
    // zone, so the next pass has to enter it anew.
    if (stars == 0) {
      stack->set_enabled(true);
      stack->isEndPart = false;
    }
  }
}

TEST_F(SteerWorld, TheHeightStaysWithinItsBandAndTheLevelDisplayFollows) {
  Steer();
  // The band is measured from the height after steering has begun. With the default offsets of -4
  // and 4 it spans four units to either side of this value.
  const float base = rocketObj->position().y;
  const float displayGap = world.FindObject("Display")->transform()->position().y - base;
  Press();
  float highest = base, lowest = base;
  for (int i = 0; i < 90; ++i) {
    Drag(Vec2(0, 200));
    // The extreme is recorded in each frame and not just at the end, so an overshoot that is
    // corrected a frame later would still fail the check.
    highest = std::max(highest, rocketObj->position().y);
  }
  EXPECT_FLOAT_EQ(highest, base + 4);
  EXPECT_FLOAT_EQ(world.FindObject("Display")->transform()->position().y - rocketObj->position().y, displayGap);
  for (int i = 0; i < 120; ++i) {
    Drag(Vec2(-200, -200));
    lowest = std::min(lowest, rocketObj->position().y);
  }
  EXPECT_FLOAT_EQ(lowest, base - 4);
  EXPECT_FLOAT_EQ(world.FindObject("Stack/MP")->transform()->localPosition().x, -4) << "sideways within xMin";
  // The two directions use different objects: sideways motion goes to MP, height to RocketObj. MP
  // therefore keeps a height of 0.
  EXPECT_EQ(world.FindObject("Stack/MP")->transform()->localPosition().y, 0);
}

TEST_F(SteerWorld, ReleasingDuringAFastSidewaysMoveBrakesToAStopInAQuarterSecond) {
  Steer();
  Press();
  for (int i = 0; i < 30; ++i) Drag(Vec2(200, 0));
  EXPECT_FLOAT_EQ(stack->_funVelocity.x, 10) << "full speed";
  world.input().TouchEnd(0);
  // Braking takes 40 per second off a speed of 10, so it needs 10 / 40 = 0.25 s. After 0.2 s there
  // remain 10 - 8 = 2, and the tolerance of 0.7 equals 0.0175 s of braking.
  world.Seconds(0.2f);
  EXPECT_NEAR(stack->_funVelocity.x, 2, 0.7f);
  world.Seconds(0.06f);
  // After 0.26 s the speed is exactly 0. The brake has to stop there and not run on into a
  // negative speed, which would push the stack back.
  EXPECT_EQ(stack->_funVelocity.x, 0);
}

TEST_F(SteerWorld, BombsTiltWithTheMotionAndSwitchingOffRestoresThemAtOnce) {
  // The resting rotations are taken before steering begins, both to measure the tilt against and
  // to check what is restored.
  const Quat b0 = BombRotation("B0"), b1 = BombRotation("B1");
  Steer();
  Press();
  for (int i = 0; i < 60; ++i) Drag(Vec2(200, 200));
  // Multiplying by the inverse of the resting rotation leaves only the tilt, in the bomb's own
  // frame. Without it the 30 degrees of B0 would mix into the angles. Euler angles run from 0 to
  // 360, so a roll of -14 reads as 346.
  const Vec3 tilted = (Quat::Inverse(b0) * BombRotation("B0")).eulerAngles();
  EXPECT_NEAR(tilted.x, 10, 0.5f) << "pitch up to its maximum in the bomb's own frame";
  EXPECT_NEAR(tilted.z, 360 - 14, 0.5f) << "roll against the sideways move";
  // With true the bombs are back in their resting pose inside the call: no frame runs before the
  // checks.
  stack->DeactivateFunControl(true);
  EXPECT_FALSE(stack->IsFunControlActive());
  EXPECT_TRUE(Quat::Angle(BombRotation("B0"), b0) < 1e-3f);
  EXPECT_TRUE(Quat::Angle(BombRotation("B1"), b1) < 1e-3f);
}

TEST_F(SteerWorld, ALevelThatBeginsInTheDropPhaseTiltsTheOtherWay) {
  // The level object is owned by this test while the ring manager only holds its address, so it
  // has to stay alive as long as the world is stepped. It is hooked up before steering starts.
  auto level = std::make_unique<levelmanager>();
  level->StartRocket = true;
  world.Find<ringmanager>("Rings")->l = level.get();
  const Quat b1 = BombRotation("B1");
  Steer();
  Press();
  for (int i = 0; i < 60; ++i) Drag(Vec2(200, 200));
  const Vec3 tilted = (Quat::Inverse(b1) * BombRotation("B1")).eulerAngles();
  // The same drag as in the flight case gives both angles with the opposite sign: a pitch of -10
  // reads as 350 and the roll is now +14.
  EXPECT_NEAR(tilted.x, 360 - 10, 0.5f);
  EXPECT_NEAR(tilted.z, 14, 0.5f);
  stack->DeactivateFunControl(true);
}
