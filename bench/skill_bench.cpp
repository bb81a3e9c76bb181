// The skill layer's gate prediction: the best end-of-run utility of every
// candidate gate of a row, searched over one option of every later row. The
// remembered search (per row and simulated state) runs beside the exhaustive
// search through every combination on random levels of 12, 18 and 24 rows
// with 2 and 3 options, and "ratio" is how many times faster it is. The
// prediction is made at the first row, where the search is largest.
//
// Goals: a ratio of 500 or more at 18 rows x 3 options with the shipped
// weights; a ratio of at least 1 (never slower than the exhaustive search)
// for every shape, weights and start; at 18 x 3 at most 1 ms per prediction
// ("prediction_ms" beside "goal_ms") with any finite weights; and under 1 ms
// per prediction at every row of every authored level
// (BM_SkillPredictionAuthoredLevels reports the slowest one as "worst_us").
//
// The exhaustive search of 24 rows x 3 options visits 3^24 combinations
// (hours); there its time is estimated from its cost per combination at
// 18 rows x 3 options, and the counter "exhaustive_estimated" is 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "combat/skill/SkillGateSimulator.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "run/level/levelmanager.h"
#include "tests/support/RandomGateLevels.h"

namespace {
using Clock = std::chrono::steady_clock;

SkillSimState StartState() {
  SkillSimState s;
  s.CurrentLevel = 10;
  s.SpawnCount = 3;
  s.FireRateLevel = 1;
  s.FireRangeLevel = 1;
  s.FirePowerDamage = 1;
  s.RocketStartPower = 10;
  return s;
}

struct Prediction {
  levelmanager* level = nullptr;
  std::vector<GateRuntimeSnapshot> candidates;
};

// Needs a live world: a level record is an engine object.
Prediction FirstRowPrediction(int rows, int options, std::uint32_t seed) {
  auto owned = std::make_unique<levelmanager>();
  Prediction p;
  p.level = owned.get();
  p.level->rings = testsupport::RandomGateRows(seed, rows, options);
  eng::AssetDatabase::Get().Add("bench/skill_level_" + std::to_string(rows) + "x" + std::to_string(options),
                                std::move(owned));
  for (const ringvalues& option : p.level->rings[0].count)
    p.candidates.push_back(SkillGateSimulator::BuildDesignSnapshot(option, 0, 1.f));
  return p;
}

double Combinations(int rows, int options) { return std::pow(static_cast<double>(options), rows); }

// Exhaustive cost per combination, measured once at 18 x 3.
double g_exhaustiveSecondsPerCombination = 0;

// range(2), the utility weights: 0 the shipped ones; 1 a negative fire-rate
// weight as well (the sweep of unbeaten states, with the fire rate as a
// third value); 2 a fire-rate weight of 1e21; 3 weights near the float
// range's end (3e38 on the power, -3e38 on the fire rate), whose weighted
// values overflow to opposite infinities. range(3): 1 a start with a
// negative stack level, where the power does not rise with the bomb count
// and the search that remembers every (row, state) runs instead.
void BM_SkillPrediction(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int options = static_cast<int>(state.range(1));
  const int weights = static_cast<int>(state.range(2));
  const bool negativeStart = state.range(3) == 1;
  eng::testing::World world;
  const Prediction p = FirstRowPrediction(rows, options, 1234u + static_cast<std::uint32_t>(rows * 10 + options));
  SkillLayerConfig::UtilitySettings utility;
  if (weights == 1) utility.FireRateWeight = -1;
  if (weights == 2) utility.FireRateWeight = 1e21f;
  if (weights == 3) {
    utility.FinalPowerWeight = 3e38f;
    utility.FireRateWeight = -3e38f;
  }
  SkillSimState start = StartState();
  if (negativeStart) start.CurrentLevel = -10;
  std::vector<float> utilities;

  // The exhaustive search, once per shape (the benchmark library calls this
  // function more than once, and its cost does not depend on the weights),
  // outside the timed loop.
  static std::map<std::pair<int, int>, double> exhaustiveByShape;
  double exhaustiveSeconds = 0;
  bool estimated = false;
  if (const auto known = exhaustiveByShape.find({rows, options}); known != exhaustiveByShape.end()) {
    exhaustiveSeconds = known->second;
    estimated = Combinations(rows, options) > Combinations(18, 3);
  } else if (Combinations(rows, options) <= Combinations(18, 3)) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(
        SkillGateSimulator::ExhaustiveBestGateToEndOfRun(start, p.level, 0, p.candidates, &utility, 1.f, utilities));
    exhaustiveSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (rows == 18 && options == 3) g_exhaustiveSecondsPerCombination = exhaustiveSeconds / Combinations(rows, options);
  } else {
    estimated = true;
    exhaustiveSeconds = g_exhaustiveSecondsPerCombination * Combinations(rows, options);
  }
  exhaustiveByShape[{rows, options}] = exhaustiveSeconds;

  double fastSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(
        SkillGateSimulator::PredictBestGateToEndOfRun(start, p.level, 0, p.candidates, &utility, 1.f, utilities));
    fastSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const double perPrediction =
      fastSeconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["exhaustive_ms"] = exhaustiveSeconds * 1e3;
  state.counters["exhaustive_estimated"] = estimated ? 1 : 0;
  state.counters["ratio"] = perPrediction > 0 ? exhaustiveSeconds / perPrediction : 0;
  state.counters["prediction_ms"] = perPrediction * 1e3;
  if (rows == 18 && options == 3) state.counters["goal_ms"] = 1;
}
}  // namespace

// 18 x 3 runs before 24 x 3, whose exhaustive time is estimated from it.
BENCHMARK(BM_SkillPrediction)
    ->ArgsProduct({{12, 18, 24}, {2, 3}, {0, 1, 2, 3}, {0}})
    ->ArgNames({"rows", "options", "weights", "negative_start"})
    ->Unit(benchmark::kMicrosecond);
// The remembered search: up to 18 rows.
BENCHMARK(BM_SkillPrediction)
    ->ArgsProduct({{12, 18}, {2, 3}, {0}, {1}})
    ->ArgNames({"rows", "options", "weights", "negative_start"})
    ->Unit(benchmark::kMicrosecond);

namespace {
std::string DataFolder() { return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string(); }
}  // namespace

// Every row of every authored level as the current row, its gates as the
// candidates; "worst_us" is the slowest prediction, each prediction taken at
// its fastest over the iterations (so that a busy machine's pauses do not
// count).
static void BM_SkillPredictionAuthoredLevels(benchmark::State& state) {
  eng::EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataDir = DataFolder();
  eng::testing::World world(cfg);
  std::vector<levelmanager*> levels;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder() + "/assets/run/levels", error)) {
    const std::string stem = entry.path().stem().stem().string();  // "Level01" of "Level01.asset.json"
    if (auto* level = dynamic_cast<levelmanager*>(eng::AssetDatabase::Get().Load("assets/run/levels/" + stem)))
      levels.push_back(level);
  }
  if (levels.empty()) {
    state.SkipWithError("no authored levels found (run from the build folder)");
    return;
  }
  const SkillLayerConfig::UtilitySettings utility;
  const SkillSimState start = StartState();
  std::vector<float> utilities;
  std::vector<GateRuntimeSnapshot> candidates;
  std::vector<double> fastest;
  for (auto _ : state) {
    std::size_t prediction = 0;
    for (levelmanager* level : levels)
      for (int row = 0; row < static_cast<int>(level->rings.size()); ++row) {
        candidates.clear();
        for (const ringvalues& option : level->rings[static_cast<std::size_t>(row)].count)
          candidates.push_back(SkillGateSimulator::BuildDesignSnapshot(option, row, 1.f));
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(
            SkillGateSimulator::PredictBestGateToEndOfRun(start, level, row, candidates, &utility, 1.f, utilities));
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (prediction == fastest.size()) fastest.push_back(seconds);
        fastest[prediction] = std::min(fastest[prediction], seconds);
        ++prediction;
      }
  }
  const double worst = fastest.empty() ? 0 : *std::max_element(fastest.begin(), fastest.end());
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["predictions"] = static_cast<double>(fastest.size());
  state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_SkillPredictionAuthoredLevels)->Unit(benchmark::kMicrosecond);
