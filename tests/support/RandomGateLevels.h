#pragma once
// Random gate rows in the style of the authored levels (add, subtract,
// multiply and divide gates on power, bombs, fire rate, fire power and fuel,
// with the authored value ranges), for the gate simulation's tests and
// benchmarks. Header-only, so that the benchmarks can use it too.

#include <cstdint>
#include <random>
#include <vector>

#include "run/level/ringsaction.h"

namespace testsupport {

inline int Pick(std::mt19937& rng, int lo, int hi) {
  return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
}

inline ringvalues RandomGate(std::mt19937& rng) {
  using A = ringvalues::action;
  using F = ringvalues::Func;
  ringvalues g;
  const int a = Pick(rng, 0, 19);
  g.Action = a < 8 ? A::add : a < 12 ? A::sub : a < 17 ? A::multiply : A::divide;
  const int v = Pick(rng, 0, 19);
  g.variations = v < 8 ? F::Levels : v < 15 ? F::Count : v < 17 ? F::FireRate : v < 19 ? F::FirePower : F::Fuel;
  const bool levels = g.variations == F::Levels;
  switch (g.Action) {
    case A::add: g.Value = levels ? 5 * Pick(rng, 1, 6) : Pick(rng, 1, 8); break;
    case A::sub: g.Value = levels ? 5 * Pick(rng, 1, 4) : Pick(rng, 1, 4); break;
    case A::multiply: {
      g.Value = Pick(rng, 1, 2);
      static constexpr float kDecimals[] = {0.f, 0.2f, 0.5f};
      g.DeciVal = kDecimals[Pick(rng, 0, 2)];
      if (g.Value == 1 && g.DeciVal == 0.f) g.DeciVal = 0.5f;
      break;
    }
    case A::divide: g.Value = Pick(rng, 2, 3); break;
  }
  return g;
}

// `rows` rows of `options` gates each; with `emptyRows`, now and then a row
// without gates, which the search skips.
inline std::vector<ringsaction> RandomGateRows(std::uint32_t seed, int rows, int options, bool emptyRows = false) {
  std::mt19937 rng(seed);
  std::vector<ringsaction> out(static_cast<std::size_t>(rows));
  for (ringsaction& row : out) {
    if (emptyRows && Pick(rng, 0, 9) == 0) continue;
    for (int o = 0; o < options; ++o) row.count.push_back(RandomGate(rng));
  }
  return out;
}

}  // namespace testsupport
