/*
 * Runs particle effects inside a small scene world and checks emission, playback state, particle
 * access, trails and the UI attractor. Each scene is JSON text loaded into a World; the test then
 * advances frames or seconds and reads the components it finds by path. Tests step a frame before
 * they count a burst. Callbacks named in a scene reach Counter, which records them in the
 * fixture's list through gCalls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/random/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/particles/UIParticle.h"
#include "engine/particles/UIParticleAttractor.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {

// The scene creates Counter objects itself, so they reach the current test's list through this
// pointer; it is null outside the fixture's tests, and calls are then dropped.
std::vector<std::string>* gCalls = nullptr;

class Counter : public Behaviour {
 public:
  void AddCash() {
    if (gCalls) gCalls->push_back("AddCash");
  }
  void CashFinished() {
    if (gCalls) gCalls->push_back("CashFinished");
  }
};

}  // namespace

// The attractor scene names Counter, AddCash and CashFinished as text, so the type and both
// methods are registered for lookup by name.
ENG_COMPONENT(Counter, eng::Behaviour)
ENG_METHODS(Counter, AddCash, CashFinished)

namespace {

// A one-shot burst of `count` at time 0 from a point at (1, 2, 3), moving along +z.
std::string BurstScene(int count, float lifetime, bool active = true) {
  // startSpeed 0 keeps the particles at the emitter, which the position checks rely on.
  // std::to_string writes the lifetime with six decimals, such as 2.000000, which is still a valid
  // JSON number.
  return R"({"objects": [{"id": "Fx", "active": )" + std::string(active ? "true" : "false") +
         R"(, "transform": {"p": [1, 2, 3]}, "components": [{"type": "ParticleSystem", "fields": {
           "main": {"duration": 1, "loop": false, "startLifetime": )" +
         std::to_string(lifetime) +
         R"(, "startSpeed": 0},
           "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": )" +
         std::to_string(count) + R"(}]},
           "shape": {"kind": "Point"}}}]}]})";
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  ParticleSystem* Load(const std::string& scene) {
    world.Load(scene);
    for (const auto& e : world.lastLoadErrors()) ADD_FAILURE() << e;
    return world.Find<ParticleSystem>("Fx");
  }
  std::vector<std::string> calls;
  eng::testing::World world;
};

TEST_F(ParticleSystemTest, ABurstAppearsAtTheEmitterAndASoftStopLetsItLiveOut) {
  ParticleSystem* fx = Load(BurstScene(40, 2));
  world.Frames(1);
  ASSERT_EQ(fx->particleCount(), 40);
  for (const Particle& p : fx->particles()) EXPECT_EQ(p.position, Vec3(1, 2, 3));
  fx->Stop(true, StopBehavior::StopEmitting);
  // An explicit stop ends isPlaying at once, even though 40 particles are alive; IsAlive is the
  // call that waits for them.
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive());
  world.Seconds(1.9f);
  EXPECT_EQ(fx->particleCount(), 40);
  world.Seconds(0.2f);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, AHardStopAndClearRemoveTheParticlesAtOnce) {
  for (bool viaClear : {false, true}) {
    SCOPED_TRACE(viaClear);
    ParticleSystem* fx = Load(BurstScene(40, 2));
    world.Frames(1);
    if (viaClear)
      fx->Clear();
    else
      fx->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->particleCount(), 0);
  }
}

TEST_F(ParticleSystemTest, ANonLoopingSystemPlaysUntilItsParticlesDie) {
  ParticleSystem* fx = Load(BurstScene(5, 3));
  world.Seconds(2);
  // Unlike after Stop, a system that ran out of duration still reports playing while its
  // particles, here with a 3 s lifetime, are alive.
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_FALSE(fx->isEmitting());  // past its 1 s duration
  world.Seconds(1.1f);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsContinuouslyAndBurstsRepeatEachLoop) {
  ParticleSystem* fx = Load(R"({"objects": [{"id": "Fx", "components": [{"type": "ParticleSystem", "fields": {
    "main": {"duration": 1, "loop": true, "startLifetime": 100},
    "emission": {"rateOverTime": 10, "bursts": [{"time": 0.5, "count": 3}]}}}]}]})");
  world.Seconds(2.01f);
  // Rate 10 gives 20 particles in 2 s, and the bursts at 0.5 s and 1.5 s add 3 each; the lifetime
  // of 100 s means none has died.
  EXPECT_EQ(fx->particleCount(), 20 + 2 * 3);
}

TEST_F(ParticleSystemTest, PlayOnAnInactiveObjectDoesNothingAndActivationPlaysOnAwake) {
  ParticleSystem* fx = Load(BurstScene(4, 2, false));
  fx->Play();
  world.Frames(1);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
  world.FindObject("Fx")->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  world.Frames(1);
  EXPECT_EQ(fx->particleCount(), 4);
  world.FindObject("Fx")->SetActive(false);  // deactivation stops and clears
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WithChildrenReachesDescendantSystems) {
  world.Load(R"({"objects": [{"id": "Fx", "components": [{"type": "ParticleSystem",
      "fields": {"main": {"playOnAwake": false}, "emission": {"rateOverTime": 60}}}],
    "children": [{"id": "Sparks", "components": [{"type": "ParticleSystem",
      "fields": {"main": {"playOnAwake": false}, "emission": {"rateOverTime": 60}}}]}]}]})");
  auto* fx = world.Find<ParticleSystem>("Fx");
  auto* sparks = world.Find<ParticleSystem>("Fx/Sparks");
  // playOnAwake is off for both systems, so a playing Sparks can only have been reached from Fx.
  // Play() and Stop() without an argument include the children.
  fx->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  fx->Play();
  EXPECT_TRUE(sparks->isPlaying());
  fx->Stop(false);
  EXPECT_TRUE(sparks->isPlaying());
  fx->Stop();
  EXPECT_FALSE(sparks->isPlaying());
}

// Reads the live particles, moves them towards a target and writes them back;
// a particle within reach is credited and removed. The flight ends at the
// first pass on which the system no longer reports playing.
TEST_F(ParticleSystemTest, AScriptedFlightCreditsOnlyTheParticlesThatArriveWhileTheSystemPlays) {
  struct Case {
    float stopAfter;
    int wantCredited;
  };
  // Speeds 10, 20, 30 and 40 units/s over 10 units: arrivals at 1, 0.5, 0.33 and 0.25 s.
  for (Case c : {Case{5, 40}, Case{0.3f, 10}}) {
    SCOPED_TRACE(c.stopAfter);
    ParticleSystem* fx = Load(BurstScene(40, 10));
    fx->main.loop = true;  // plays until stopped
    // A long duration keeps the looping burst from firing a second time within the 600 frames.
    fx->main.duration = 100;
    Vec3 target(1, 2, 13);
    int credited = 0;
    float elapsed = 0;
    std::vector<Particle> buffer(100);
    bool stopped = false;
    for (int frame = 0; frame < 600; ++frame) {
      world.Frames(1);
      elapsed += 1.f / 60;
      // Tested before the particles are read: those still in flight when playing ends are never
      // credited.
      if (!fx->isPlaying()) break;
      int n = fx->GetParticles(buffer);
      std::vector<Particle> kept;
      for (int i = 0; i < n; ++i) {
        Particle p = buffer[static_cast<std::size_t>(i)];
        // The counts rely on ids spreading evenly over the four speeds, 10 particles each. The
        // fastest moves 40 / 60 a frame and arrives on frame 15, at 0.25 s; the next needs 20
        // frames, so a stop at 0.3 s leaves 10 credited.
        p.position = Vec3::MoveTowards(p.position, target, 10.f / 60 * static_cast<float>(1 + p.id % 4));
        if ((p.position - target).magnitude() < 1e-3f)
          ++credited;
        else
          kept.push_back(p);
      }
      // p was a copy, so moves take effect only here, and a particle left out of kept is gone from
      // the system.
      fx->SetParticles(kept);
      if (!stopped && elapsed >= c.stopAfter) {
        fx->Stop();
        stopped = true;
      }
    }
    EXPECT_EQ(credited, c.wantCredited);
  }
}

TEST_F(ParticleSystemTest, TheAttractorCollectsEveryParticleInArrivalOrderThenFinishesOnce) {
  world.Load(R"({"objects": [
    {"id": "Counter", "transform": {"p": [0, 10, 0]}, "components": [{"type": "Counter"}]},
    {"id": "Fx", "components": [
      {"type": "ParticleSystem", "fields": {"main": {"duration": 0.1, "loop": false, "startLifetime": 5, "startSpeed": 0},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]}}},
      {"type": "UIParticle", "fields": {"particleAttractedCalls": [{"target": {"ref": "Counter"}, "method": "AddCash"}],
                                        "finishedCalls": [{"target": {"ref": "Counter"}, "method": "CashFinished"}]}},
      {"type": "UIParticleAttractor", "fields": {"destination": {"ref": "Counter"}, "duration": 0.5,
                                                 "ease": "Linear", "target": {"ref": "Fx"}}}]}]})");
  for (const auto& e : world.lastLoadErrors()) ADD_FAILURE() << e;
  auto* fx = world.Find<ParticleSystem>("Fx");
  auto* ui = world.Find<UIParticle>("Fx");
  std::vector<std::uint32_t> order;
  ui->onParticleAttracted.Add([&] { order.push_back(0); });
  world.Seconds(0.25f);
  ASSERT_EQ(fx->particleCount(), 10);
  // Seen in the frame they are born, they fly from the next: 14 of 30 frames.
  EXPECT_NEAR(fx->particles()[0].position.y, 10.f * 14 / 30, 1e-4f);
  fx->Emit(10);  // a second burst while the first flies
  // The first ten land after 30 frames of flight, at about 0.52 s; the clock now reaches 0.55 s
  // while the second ten are still flying.
  world.Seconds(0.3f);
  EXPECT_EQ(calls, std::vector<std::string>(10, "AddCash"));
  EXPECT_EQ(fx->particleCount(), 10);
  world.Seconds(0.5f);
  std::vector<std::string> want(20, "AddCash");
  // CashFinished comes after the twentieth arrival, though the system's own duration of 0.1 s
  // ended long before.
  want.push_back("CashFinished");
  EXPECT_EQ(calls, want);
  EXPECT_EQ(order.size(), 20u);
  world.Seconds(1);
  EXPECT_EQ(calls.size(), 21u);  // finished only once
}

TEST_F(ParticleSystemTest, BurstsAreReadAndWrittenAtRunTime) {
  ParticleSystem* fx = Load(BurstScene(5, 2));
  // Loading started playback, so the system is stopped and cleared first; Play then begins again
  // at time 0 and meets the new burst of 12.
  fx->Stop(true, StopBehavior::StopEmittingAndClear);
  fx->emission.SetBurst(0, {0, 12});
  EXPECT_EQ(fx->emission.GetBurst(0).count, 12);
  fx->Play();
  world.Frames(1);
  EXPECT_EQ(fx->particleCount(), 12);
  fx->emission.SetBurst(3, {0, 1});
  EXPECT_EQ(world.LogTexts(LogType::Warning), std::vector<std::string>{"SetBurst: index 3 is out of range"});
  EXPECT_EQ(fx->emission.GetBurst(3).count, 0);
}

TEST_F(ParticleSystemTest, ATrailKeepsItsRecentPointsAndClearDropsThem) {
  world.Load(R"({"objects": [{"id": "Bullet", "components": [{"type": "TrailRenderer", "fields": {"time": 0.06}}]}]})");
  auto* trail = world.Find<TrailRenderer>("Bullet");
  // Bullet stands still, yet points are recorded as time passes. With 0.01 s frames about six or
  // seven fall inside the 0.06 s window, and the limits leave room for rounding.
  world.Frames(10, 0.01f);
  EXPECT_GE(trail->positionCount(), 6);
  EXPECT_LE(trail->positionCount(), 8);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace

// Effects draw their shapes from the particles' own stream: a burst leaves
// the game's random numbers where a shapeless burst leaves them, and the same
// burst lands on the same points in every run.
TEST(ParticleRandomTest, ShapedBurstsKeepTheirOwnStream) {
  // Each run gets its own World, and the runs can be compared only because a new world starts its
  // random streams from the same state.
  auto run = [](const std::string& shape, std::vector<Vec3>* points) {
    std::string scene = BurstScene(200, 2);
    // 15 is the length of the text being replaced. If BurstScene spelled it differently, find
    // would return npos and replace would throw std::out_of_range.
    scene.replace(scene.find(R"("kind": "Point")"), 15, shape);
    eng::testing::World world;
    world.Load(scene);
    world.Frames(1);
    ParticleSystem* fx = world.Find<ParticleSystem>("Fx");
    EXPECT_EQ(fx ? fx->particleCount() : 0, 200);
    if (fx && points)
      for (const Particle& p : fx->particles()) points->push_back(p.position);
    return Random::value();  // the world's game stream after the burst
  };
  const float afterPoint = run(R"("kind": "Point")", nullptr);
  std::vector<Vec3> first, second;
  EXPECT_EQ(run(R"("kind": "Sphere", "radius": 2)", &first), afterPoint);
  EXPECT_EQ(run(R"("kind": "Box", "radius": 2)", nullptr), afterPoint);
  run(R"("kind": "Sphere", "radius": 2)", &second);
  ASSERT_EQ(first.size(), 200u);
  // Guards against a shape that puts all its particles on one point, for which the repeat check
  // below would prove nothing.
  EXPECT_NE(first.front(), first.back());
  EXPECT_EQ(first, second);
}
