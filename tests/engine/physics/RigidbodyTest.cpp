/*
 * Steps rigid bodies through a test world and compares their motion with hand-computed results.
 * Pushes are queued on a body, the world advances by whole fixed steps, and velocity and position
 * are then read back. The bodies have no colliders, so gravity, drag, forces and the test ground
 * height are all that affect them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsTesting.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {
constexpr float kStep = 0.02f;
}

class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::set_fixedDeltaTime(kStep);
    world.Load(R"({"objects": []})");
  }
  Rigidbody* AddBody(Vec3 pos, bool gravity = false) {
    auto* go = new GameObject("body");
    go->transform()->set_position(pos);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = gravity;
    return rb;
  }
  // Each frame lasts exactly one fixed step, so n frames mean n physics steps; the expected values
  // depend on this match.
  void Step(int n = 1) { world.Frames(n, kStep); }
  eng::testing::World world;
};

struct ModeCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, mass 2, push 10
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsRuleAtTheNextStep) {
  // Force and Acceleration are scaled by the step length, and Force and Impulse are divided by the
  // mass. That gives speeds of 0.1, 0.2, 5 and 10.
  const ModeCase cases[] = {
      {ForceMode::Force, 10.f / 2 * kStep},
      {ForceMode::Acceleration, 10.f * kStep},
      {ForceMode::Impulse, 10.f / 2},
      {ForceMode::VelocityChange, 10.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* rb = AddBody(Vec3::zero);
    rb->mass = 2;
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity, Vec3::zero) << "applied by the step, not at the call";
    Step();
    EXPECT_NEAR(rb->velocity.x, c.expectedSpeed, 1e-6f);
    // The position moves by the new velocity, so the push already shows in the same step: 0.1 *
    // 0.02 = 0.002 for Force.
    EXPECT_NEAR(rb->transform()->position().x, c.expectedSpeed * kStep, 1e-6f);
    Step();
    EXPECT_NEAR(rb->velocity.x, c.expectedSpeed, 1e-6f) << "a push lasts one step";
  }
}

TEST_F(RigidbodyTest, GravityAndDragIntegrateEveryStepAndTheGroundPlaneStopsTheFall) {
  Rigidbody* rb = AddBody({0, 10, 0}, /*gravity=*/true);
  Step(10);
  EXPECT_NEAR(rb->velocity.y, -9.81f * 10 * kStep, 1e-5f);
  // Semi-implicit Euler: y = 10 - g dt^2 (1 + 2 + ... + 10).
  EXPECT_NEAR(rb->transform()->position().y, 10 - 9.81f * kStep * kStep * 55, 1e-4f);

  // Gravity is switched off and the velocity overwritten, so drag alone acts: one step keeps 1 -
  // 10 * 0.02 = 0.8 of the speed, taking 5 to 4.
  Physics::set_gravity({0, 0, 0});
  rb->velocity = {5, 0, 0};
  rb->drag = 10;
  Step();
  EXPECT_NEAR(rb->velocity.x, 5 * (1 - 10 * kStep), 1e-5f);

  Physics::set_gravity({0, -9.81f, 0});
  rb->drag = 0;
  eng::testing::SetGroundHeight(0.f);
  // 200 steps are 4 seconds, while the fall from just under 10 units takes about 1.4, so the body
  // has landed long before the check.
  Step(200);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, 0);
  EXPECT_FLOAT_EQ(rb->velocity.y, 0);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndStartFromRestWhenMadeDynamic) {
  Rigidbody* rb = AddBody({0, 5, 0}, /*gravity=*/true);
  rb->isKinematic = true;
  rb->AddForce({0, 100, 0}, ForceMode::Impulse);
  Step(5);
  EXPECT_EQ(rb->transform()->position(), Vec3(0, 5, 0));
  EXPECT_EQ(rb->velocity, Vec3::zero);

  // The impulse must have been dropped rather than held back, or it would fire on this first
  // dynamic step.
  rb->isKinematic = false;
  Step();
  EXPECT_NEAR(rb->velocity.y, -9.81f * kStep, 1e-6f) << "only gravity: the force given while kinematic is gone";
}

struct ExplosionCase {
  const char* name;
  Vec3 body;
  float radius;
  float upwards;
  Vec3 expectedVelocity;  // impulse of 100 on mass 1
};

TEST_F(RigidbodyTest, ExplosionForceFallsOffWithDistanceAndTheUpwardModifierLiftsThePush) {
  const float s = 1 / std::sqrt(2.f);
  // The push fades linearly to zero at the radius: 100 * (1 - 20 / 40) = 50. A radius of zero
  // turns the fading off. The upward modifier lowers the blast centre by 10 for the direction
  // alone, giving a 45 degree push, while the strength still uses the true distance: 100 * (1 - 10
  // / 40) = 75, split by s over x and y.
  const ExplosionCase cases[] = {
      {"at half the radius", {20, 0, 0}, 40, 0, {50, 0, 0}},
      {"at the radius", {40, 0, 0}, 40, 0, {0, 0, 0}},
      {"beyond the radius", {41, 0, 0}, 40, 0, {0, 0, 0}},
      {"no radius: full force", {500, 0, 0}, 0, 0, {100, 0, 0}},
      {"upward modifier", {10, 0, 0}, 40, 10, {75 * s, 75 * s, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* rb = AddBody(c.body);
    rb->AddExplosionForce(100, Vec3::zero, c.radius, c.upwards, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->velocity.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(rb->velocity.y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(rb->velocity.z, c.expectedVelocity.z, 1e-4f);
  }
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsTheBodyUpToItsAngularSpeedLimit) {
  Rigidbody* rb = AddBody(Vec3::zero);
  // Without drag the spin stays at 2 rad/s, so the angle is simply speed times time.
  rb->angularDrag = 0;
  rb->maxAngularVelocity = 100;
  rb->AddTorque({0, 2, 0}, ForceMode::Impulse);  // 2 rad/s about y
  Step(25);                                      // 0.5 s: one radian
  EXPECT_NEAR(rb->angularVelocity.y, 2, 1e-5f);
  EXPECT_NEAR(rb->transform()->eulerAngles().y, 57.29578f, 1e-2f);

  rb->maxAngularVelocity = 7;
  // 2 + 20 would make 22 rad/s, which the lowered limit cuts to 7.
  rb->AddTorque({0, 20, 0}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(rb->angularVelocity.y, 7, 1e-5f);
}

TEST_F(RigidbodyTest, NonFinitePushesAreLoggedAndIgnored) {
  Rigidbody* rb = AddBody(Vec3::zero);
  rb->AddForce({NAN, 0, 0}, ForceMode::Impulse);
  rb->AddExplosionForce(INFINITY, Vec3::zero, 10);
  Step();
  // Gravity is off for this body, so any velocity would have to come from the rejected pushes.
  EXPECT_EQ(rb->velocity, Vec3::zero);
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 2u);
}
