// Costs of the math calls that run per object per frame and of the number
// text that HUDs rebuild every frame.

#include <benchmark/benchmark.h>

#include "engine/core/text/Text.h"
#include "engine/math/random/Random.h"
#include "engine/math/space/Mat4.h"
#include "engine/math/space/Quat.h"

namespace {

void BM_QuatRotateVec3(benchmark::State& state) {
  eng::Quat q = eng::Quat::Euler(10, 20, 30);
  eng::Vec3 v(1, 2, 3);
  for (auto _ : state) {
    // Each result feeds the next rotation, so no pass can reuse an earlier answer, and because a
    // rotation keeps length, v stays near its starting size.
    v = q * v;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_QuatRotateVec3);

void BM_EulerRoundTrip(benchmark::State& state) {
  float y = 0;
  for (auto _ : state) {
    // The changing yaw gives every early pass a new angle to convert in both directions.
    y += 0.5f;
    benchmark::DoNotOptimize(eng::Quat::Euler(10, y, -30).eulerAngles());
  }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_Mat4TrsInverse(benchmark::State& state) {
  for (auto _ : state) {
    // Building the matrix inside the loop means the figure covers both TRS and inverse.
    eng::Mat4 m = eng::Mat4::TRS(eng::Vec3(1, 2, 3), eng::Quat::Euler(5, 6, 7), eng::Vec3(2, 2, 2));
    benchmark::DoNotOptimize(m.inverse());
  }
}
BENCHMARK(BM_Mat4TrsInverse);

void BM_FormatFrameTiming(benchmark::State& state) {
  float ms = 16.6667f;
  // The second argument is 1000 / 16.6667, about 60, and its division is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(eng::text::Format("{0:0.0} ms ({1:0.} fps)", ms, 1000.f / ms));
}
BENCHMARK(BM_FormatFrameTiming);

void BM_FloatText(benchmark::State& state) {
  float v = 1.5f;
  for (auto _ : state) {
    v += 0.1f;
    benchmark::DoNotOptimize(eng::text::Float(v));
  }
}
BENCHMARK(BM_FloatText);

void BM_RandomRange(benchmark::State& state) {
  // A fixed seed set before timing makes repeated runs start from the same state.
  eng::Random::InitState(1);
  for (auto _ : state) benchmark::DoNotOptimize(eng::Random::Range(0, 100));
}
BENCHMARK(BM_RandomRange);

}  // namespace
