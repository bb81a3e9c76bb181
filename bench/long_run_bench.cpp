// Memory over a long run: two hours of game time of the shipped game, headless,
// through level after level. A scripted player starts each level, goes on
// from the win panel, skips a failed level with a (watched) video, revives a
// downed plane once and retries after that, closes offers and crates, and
// starts the boss fight. A boss level that has not ended after a minute is
// left for the level scene (its fight cannot yet be played through by
// clicks alone). The peak resident size is read after the first level (the
// first three minutes of game time) and at the end.
//
// Goal: the peak grows by under 2 MB after the first level ("growth_MB"
// beside "goal_MB"; "goal%" under 100 meets it).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/device/native/FakeSdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"

namespace {

std::string ShippedData() { return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string(); }

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

constexpr std::array<const char*, 9> kButtons = {"/HUD/Canvas/Menu/StartButton",
                                                 "/HUD/Canvas/WinPanel/Next",
                                                 "/HUD/Canvas/FailPanel/Skip",
                                                 "/HUD/Canvas/PlaneFailPanel/Revive",
                                                 "/HUD/Canvas/PlaneFailPanel/Retry",
                                                 "/HUD/Canvas/OfferPanel/Body/NoThanks",
                                                 "/HUD/Canvas/LootCrate/Crate",
                                                 "/HUD/Canvas/LootCrate/Buttons/Continue",
                                                 "/HUD/Canvas/StartGate/Buttons/NoRV"};

}  // namespace

static void BM_TwoHoursOfPlay(benchmark::State& state) {
  constexpr int kFramesPerSecond = 60;
  constexpr int kFirstLevelFrames = 3 * 60 * kFramesPerSecond;
  const int kRunFrames = static_cast<int>(state.range(0)) * 60 * kFramesPerSecond;
  constexpr double kGoalMegabytes = 2.0;
  constexpr int kLevelScene = 1, kBossScene = 2;
  double growth = 0, levels = 0;
  for (auto _ : state) {
    eng::EngineConfig cfg = eng::testing::World::DefaultConfig();
    cfg.dataDir = ShippedData();
    eng::testing::World world(cfg);
    if (!world.BootFromData()) {
      state.SkipWithError("cannot boot the data folder");
      return;
    }
    eng::native::FakeSdk& sdk = world.sdk();
    sdk.rewardedReady = true;
    sdk.rewardEarned = true;
    sdk.interstitialShown = false;
    double afterFirstLevel = 0;
    int lastScene = 0, framesInScene = 0;
    std::size_t next = 0;
    for (int frame = 0; frame < kRunFrames; ++frame) {
      // One button every quarter of a second, in turn.
      if (frame % 15 == 0) world.Click(kButtons[next++ % kButtons.size()]);
      world.Frames(1);
      const eng::Scene active = eng::SceneManager::GetActiveScene();
      if (active.handle() != lastScene) {
        lastScene = active.handle();
        framesInScene = 0;
        ++levels;
        world.ClearLogs();  // the test world keeps the log; a player's game prints it
      }
      if (++framesInScene == 60 * kFramesPerSecond && active.buildIndex() == kBossScene)
        eng::SceneManager::LoadScene(kLevelScene);
      if (frame + 1 == kFirstLevelFrames) afterFirstLevel = PeakResidentMegabytes();
    }
    growth = PeakResidentMegabytes() - afterFirstLevel;
  }
  state.counters["growth_MB"] = growth;
  state.counters["goal_MB"] = kGoalMegabytes;
  state.counters["goal%"] = 100.0 * growth / kGoalMegabytes;
  state.counters["scene_loads"] = levels;
}
// The argument is the length of the run in minutes of game time.
BENCHMARK(BM_TwoHoursOfPlay)->Arg(120)->Unit(benchmark::kSecond)->Iterations(1);
