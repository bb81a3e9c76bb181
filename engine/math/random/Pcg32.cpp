/*
 * Turns a seed into a repeatable stream, each word taken from the state before it advances.
 */
#include "engine/math/random/Pcg32.h"

namespace eng {

void Pcg32::Seed(uint64_t seed) {
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Pcg32::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace eng
