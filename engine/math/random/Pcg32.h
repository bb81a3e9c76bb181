#pragma once
// PCG32 (XSH-RR output on a 64-bit LCG): the engine's default generator.
// Deterministic for a seed, identical on every platform.

#include <cstdint>

#include "engine/math/random/IRandom.h"

namespace eng {

class Pcg32 : public IRandom {
 public:
  explicit Pcg32(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32() override;

 private:
  uint64_t state_ = 0;
  static constexpr uint64_t kIncrement = 1442695040888963407ull;
};

}  // namespace eng
