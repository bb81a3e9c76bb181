// Frames of the shipped game with every system running headless: the stack,
// its gate rows, the plane, the HUD and the services. Each case prints its
// cost beside its goal: "goal_us" is the goal, "goal%" the cost as a share of
// it (under 100 meets it) and "budget%" the share of the 16.7 ms frame.
//
// Goals: a frame of a level in flight under 25 us (a run simulates at over
// 600 times real time); a frame of the idle menu under 10 us.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "run/stack/newrocketContrlr.h"

namespace {
std::string DataFolder() { return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string(); }

bool BootShippedGame(eng::testing::World& world, benchmark::State& state) {
  if (!world.BootFromData()) {
    state.SkipWithError("cannot boot the data folder");
    return false;
  }
  return true;
}

eng::EngineConfig ShippedConfig() {
  eng::EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataDir = DataFolder();
  return cfg;
}

// Times each frame by hand and prints it beside the goal.
void TimeFrames(benchmark::State& state, eng::testing::World& world, double goalMicroseconds) {
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frames(1);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["goal_us"] = goalMicroseconds;
  state.counters["goal%"] =
      benchmark::Counter(100.0 * total * 1e6 / goalMicroseconds, benchmark::Counter::kAvgIterations);
  state.counters["budget%"] = benchmark::Counter(100.0 * total * 60, benchmark::Counter::kAvgIterations);
}
}  // namespace

// The stack is held at its place after the third row so that every
// iteration measures the same frame of flight.
static void BM_FrameOfALevelInFlight(benchmark::State& state) {
  eng::testing::World world(ShippedConfig());
  if (!BootShippedGame(world, state)) return;
  world.Seconds(1);
  auto* stack = world.Find<newrocketContrlr>("Player");
  if (!stack || !world.Click("/HUD/Canvas/Menu/StartButton")) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  world.Seconds(12);
  stack->moveSpeed = 0;
  world.Frames(2);
  TimeFrames(state, world, 25);
}
BENCHMARK(BM_FrameOfALevelInFlight)->Unit(benchmark::kMicrosecond);

// The level scene with its menu up, waiting for the player's first tap.
static void BM_FrameOfTheIdleMenu(benchmark::State& state) {
  eng::testing::World world(ShippedConfig());
  if (!BootShippedGame(world, state)) return;
  world.Seconds(2);
  const eng::GameObject* start = world.FindObject("/HUD/Canvas/Menu/StartButton");
  if (!start || !start->activeInHierarchy()) {
    state.SkipWithError("the menu is not up");
    return;
  }
  TimeFrames(state, world, 10);
}
BENCHMARK(BM_FrameOfTheIdleMenu)->Unit(benchmark::kMicrosecond);
