// One frame of the first level in flight, with every system of the game
// running headless: the stack, its gate rows, the plane, the HUD and the
// services. The stack is held at its place after the third row so that every
// iteration measures the same frame of flight.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "run/stack/newrocketContrlr.h"

namespace {
std::string DataFolder() { return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string(); }
}  // namespace

static void BM_FrameOfALevelInFlight(benchmark::State& state) {
  eng::EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataDir = DataFolder();
  eng::testing::World world(cfg);
  if (!world.BootFromData()) {
    state.SkipWithError("cannot boot the data folder");
    return;
  }
  world.Seconds(1);
  auto* stack = world.Find<newrocketContrlr>("Player");
  if (!stack || !world.Click("/HUD/Canvas/Menu/StartButton")) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  world.Seconds(12);
  stack->moveSpeed = 0;
  world.Frames(2);
  for (auto _ : state) world.Frames(1);
}
BENCHMARK(BM_FrameOfALevelInFlight)->Unit(benchmark::kMicrosecond);
