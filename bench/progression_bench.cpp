// Cost of saving a store-state record whose owned plane list holds many
// repeats: the repeats are removed in one pass, so the file write dominates
// at every size.
#include <benchmark/benchmark.h>

#include "engine/testing/World.h"
#include "progression/stores/IapDataSaver.h"

namespace {

void BM_IapSaveWithRepeatedPlanes(benchmark::State& state) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "Store", "components": [{"type": "IapDataSaver", "fields": {"isMenu": true}}]}]})");
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    store->iapData.IapUnlockedPlanes.clear();
    for (int i = 0; i < n; ++i) store->iapData.IapUnlockedPlanes.push_back(i % (n / 2 + 1));
    state.ResumeTiming();
    store->SaveIapData();
    benchmark::DoNotOptimize(store->iapData.IapUnlockedPlanes.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IapSaveWithRepeatedPlanes)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

}  // namespace
