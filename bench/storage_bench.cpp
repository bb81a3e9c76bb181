// Costs of the storage module: the deep copy of a level's rows through JSON
// text, and preference reads and writes on an in-memory database.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "engine/storage/json/Json.h"

namespace storage_bench {

struct Gate {
  int Action = 0;
  int Value = 0;
  float DeciVal = 0;
  float SingleRingPos = 0;
  bool isRV = false;
  int addonHealth = 3;
};

struct Row {
  std::vector<Gate> count;
  eng::Vec2 MultiplierPos;
};

struct Rows {
  std::vector<Row> rings;
};

}  // namespace storage_bench

// These lists name every field of the three structs, so a field added above needs adding here too.
// They sit at global scope, hence the qualified names.
ENG_RECORD(storage_bench::Gate, Action, Value, DeciVal, SingleRingPos, isRV, addonHealth)
ENG_RECORD(storage_bench::Row, count, MultiplierPos)
ENG_RECORD(storage_bench::Rows, rings)

namespace storage_bench {
namespace {

Rows MakeLevel(int rows) {
  Rows level;
  for (int r = 0; r < rows; ++r) {
    Row row;
    // The values fill Gate by position, so reordering its fields would change their meaning. Row
    // 2, gate 1 becomes Action 1, Value 3, DeciVal 0.1, SingleRingPos -2.5, isRV true, addonHealth
    // 3.
    for (int g = 0; g < 3; ++g) row.count.push_back({g, r + g, 0.1f * static_cast<float>(g), -2.5f, g == 1, 3});
    row.MultiplierPos = {0.5f, static_cast<float>(r)};
    level.rings.push_back(row);
  }
  return level;
}

void BM_DeepCopyLevelRows(benchmark::State& state) {
  // The level is built once outside the timing; 40 rows hold 120 gates and 400 hold 1200.
  const Rows level = MakeLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(eng::json::DeepCopy(level));
}
BENCHMARK(BM_DeepCopyLevelRows)->Arg(40)->Arg(400);

void BM_PrefsGetInt(benchmark::State& state) {
  auto store = eng::PrefsStore::OpenInMemory();
  // Stored beforehand, so the loop reads a key that exists.
  store->SetInt("levelNoPref", 12);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("levelNoPref"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetInt(benchmark::State& state) {
  auto store = eng::PrefsStore::OpenInMemory();
  int i = 0;
  // Counting up makes each write differ from the stored value.
  for (auto _ : state) store->SetInt("cashPref", ++i);
}
BENCHMARK(BM_PrefsSetInt);

}  // namespace
}  // namespace storage_bench
