#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {

// Moves its object along +z at `speed` units per second of game time in
// Update, as the game's fliers do, and counts the contacts it receives.
class FastMover : public Behaviour {
 public:
  float speed = 20;
  float driftX = 0;  // sideways units per second
  std::vector<std::string> hits;
  void Update() override {
    Transform* t = transform();
    const float dt = Time::deltaTime();
    t->set_position(t->position() + Vec3(driftX * dt, 0, speed * dt));
  }
  void OnTriggerEnter(Collider* other) override { hits.push_back(other->gameObject()->name()); }
};

constexpr int kGates = 12;

// Gates 0.1 thick across the road every 1.7 units of z from z = 2; the mover
// (0.1 units across) starts at z = 0 and flies straight through them.
std::string Course(const char* moverShape, float speed, float driftX) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < kGates; ++i)
    s += R"({"id": "gate)" + std::to_string(i) + R"(", "transform": {"p": [0, 0, )" + std::to_string(2 + 1.7f * i) +
         R"(]}, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [40, 4, 0.1]}}]},)";
  s += R"({"id": "mover", "components": [)" + std::string(moverShape) +
       R"(, {"type": "Rigidbody", "fields": {"isKinematic": true}},
          {"type": "FastMover", "fields": {"speed": )" +
       std::to_string(speed) + R"(, "driftX": )" + std::to_string(driftX) + "}}]}]}";
  return s;
}

struct FlightCase {
  const char* name;
  const char* shape;
  float driftX;
};

}  // namespace

ENG_COMPONENT_NAMED(FastMover, eng::Behaviour, "FastMover")
ENG_FIELDS(FastMover, speed, driftX)

TEST(FastMoverContactTest, ThinCollidersFlownThroughThinGatesAtAnySpeedAndTimeScaleMissNoGateAndEnterEachOnce) {
  const FlightCase flights[] = {
      {"box", R"({"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}})", 0},
      {"sphere", R"({"type": "SphereCollider", "fields": {"radius": 0.05}})", 0},
      {"capsule", R"({"type": "CapsuleCollider", "fields": {"radius": 0.05, "height": 0.1, "direction": 2}})", 0},
      {"box drifting sideways", R"({"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}})", 7},
  };
  std::vector<std::string> every;
  for (int i = 0; i < kGates; ++i) every.push_back("gate" + std::to_string(i));
  for (const FlightCase& f : flights)
    for (float timeScale : {0.5f, 1.f, 2.5f})
      for (float speed = 20; speed <= 120; speed += 10) {
        SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(speed) + " u/s, time scale " +
                     std::to_string(timeScale));
        eng::testing::World world;
        Time::set_fixedDeltaTime(0.02f);
        Time::set_timeScale(timeScale);
        world.Load(Course(f.shape, speed, f.driftX));
        ASSERT_TRUE(world.lastLoadErrors().empty());
        auto* mover = world.Find<FastMover>("mover");
        // Until the mover is well past the last gate.
        const float distance = 2 + 1.7f * kGates + 1;
        world.Seconds(distance / speed / timeScale + 0.1f);
        ASSERT_GT(mover->transform()->position().z, 2 + 1.7f * (kGates - 1) + 0.5f);
        EXPECT_EQ(mover->hits, every);
      }
}

TEST(FastMoverContactTest, AMoverThatStopsInsideAGateEntersOnceAndAgainOnlyAfterLeaving) {
  eng::testing::World world;
  Time::set_fixedDeltaTime(0.02f);
  world.Load(Course(R"({"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}})", 0, 0));
  auto* mover = world.Find<FastMover>("mover");
  Transform* t = mover->transform();
  world.Frames(2);
  t->set_position({0, 0, 2});  // inside gate0 after a jump through nothing
  world.Frames(6);
  EXPECT_EQ(mover->hits, std::vector<std::string>{"gate0"});
  t->set_position({0, 0, 2.6f});  // out, beyond it
  world.Frames(3);
  t->set_position({0, 0, 1.4f});  // back across it in one move
  world.Frames(3);
  EXPECT_EQ(mover->hits, (std::vector<std::string>{"gate0", "gate0"}));
}
