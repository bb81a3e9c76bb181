// The benchmark program: the game's and the benchmarks' own types are
// registered before any benchmark builds a world.
#include <benchmark/benchmark.h>

#include "app/GameTypes.h"

namespace bombrun {
// Generated from the registration macros of bench/ (cmake/Registration.cmake).
void RegisterBenchTypes();
}  // namespace bombrun

int main(int argc, char** argv) {
  bombrun::RegisterGameTypes();
  bombrun::RegisterBenchTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
