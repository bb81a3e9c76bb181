// Steering the stack on the project's level scene: the plane banks while the
// finger steers and rolls back level when it lifts, and the stack's power and
// bomb counter travels sideways with the stack.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// The plane's roll in degrees, positive with the right wing up.
float Roll(const newrocketContrlr& stack) {
  return std::asin(std::clamp(stack.rotObj->right().y, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
}

float ScreenX(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).x / static_cast<float>(Screen::width()); }

}  // namespace

TEST(StackSteeringTest, BankAngleIsTheSidewaysPlaceTimesTheRateWithinTheClamp) {
  struct Case {
    float x, want;
  };
  for (Case c : {Case{0, 0}, Case{1, 10}, Case{-2.5f, -25}, Case{3, 30}, Case{3.5f, 30}, Case{-4, -30}}) {
    SCOPED_TRACE(c.x);
    EXPECT_FLOAT_EQ(newrocketContrlr::BankAngle(c.x, 10, -30, 30), c.want);
  }
}

TEST(StackSteeringTest, ThePlaneRollsBackLevelWhenTheFingerLiftsAndTheCounterFollowsTheStack) {
  struct Case {
    const char* name;
    float toX;  // the finger's end, in pixels of the 1080-wide screen
  };
  for (Case c : {Case{"left", 340}, Case{"right", 760}}) {
    SCOPED_TRACE(c.name);
    eng::testing::World world(test_support::ProjectDataConfig());
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    auto* stack = world.Find<newrocketContrlr>("Player");
    ASSERT_TRUE(stack && stack->rotObj && stack->moveParent && stack->LevelDisplayObj);
    ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
    world.Seconds(0.5f);
    const float centre = ScreenX(stack->LevelDisplayObj->transform()->position());

    world.input().TouchBegin(0, Vec2(540, 960));
    world.Frames(1);
    for (int step = 1; step <= 4; ++step) {
      world.input().TouchMove(0, Vec2(540 + (c.toX - 540) * step / 4, 960));
      world.Frames(1);
    }
    // The finger rests at the side for half a second: the plane stays banked.
    world.Seconds(0.5f);
    const float side = stack->moveParent->position().x;
    ASSERT_GT(std::fabs(side), 1.5f);
    EXPECT_GT(std::fabs(Roll(*stack)), 15.f) << "the steered plane banks";
    EXPECT_LT(std::fabs(Roll(*stack)), 30.5f) << "within the clamp";
    EXPECT_EQ(Roll(*stack) > 0, side < 0) << "left of the centre the right wing rises";
    // The counter stands over the stack, not over the course's centre.
    EXPECT_NEAR(stack->LevelDisplayObj->transform()->position().x, side, 0.01f);
    const float beside = ScreenX(stack->LevelDisplayObj->transform()->position());
    EXPECT_GT(std::fabs(beside - centre), 0.1f) << "on screen the counter moved with the stack";
    EXPECT_NEAR(beside, ScreenX(stack->moveParent->position()), 0.05f);

    world.input().TouchEnd(0);
    world.Seconds(0.5f);
    EXPECT_NEAR(stack->moveParent->position().x, side, 0.01f) << "the stack flies on at the side";
    EXPECT_LT(std::fabs(Roll(*stack)), 1.f) << "half a second after the finger lifts the plane flies level";
    EXPECT_NEAR(stack->LevelDisplayObj->transform()->position().x, side, 0.01f);
  }
}
