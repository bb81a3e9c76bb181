#include "engine/math/random/ScriptedRandom.h"

#include <cmath>
#include <functional>

#include "engine/math/random/Random.h"

namespace eng {
namespace {

// The word whose mapped result equals `want` (or lies nearest to it), for a
// mapping that does not decrease as the word grows.
uint32_t SearchWord(const std::function<float(uint32_t)>& map, float want) {
  uint64_t lo = 0, hi = 0xFFFFFFFFull;
  // Smallest word whose result is >= want.
  while (lo < hi) {
    uint64_t mid = lo + (hi - lo) / 2;
    if (map(static_cast<uint32_t>(mid)) >= want)
      hi = mid;
    else
      lo = mid + 1;
  }
  uint32_t best = static_cast<uint32_t>(lo);
  if (best > 0 && std::fabs(map(best - 1) - want) < std::fabs(map(best) - want)) best = best - 1;
  return best;
}

}  // namespace

uint32_t ScriptedRandom::NextU32() {
  if (queue_.empty()) {
    ++unscripted_;
    return fallback_.NextU32();
  }
  ++scripted_;
  uint32_t w = queue_.front();
  queue_.pop_front();
  return w;
}

bool ScriptedRandom::QueueRange(int a, int b, int r) {
  if (a == b) return r == a;
  if (a < b) {
    if (r < a || r >= b) return false;
    Queue(static_cast<uint32_t>(static_cast<int64_t>(r) - a));
  } else {
    if (r > a || r <= b) return false;
    Queue(static_cast<uint32_t>(static_cast<int64_t>(a) - r));
  }
  return true;
}

bool ScriptedRandom::QueueRange(float a, float b, float r) {
  if (a == b) return r == a;
  if (!(r >= std::fmin(a, b) && r <= std::fmax(a, b))) return false;
  if (a < b) {
    Queue(SearchWord([a, b](uint32_t u) { return Random::RangeFromBits(a, b, u); }, r));
  } else {
    // Decreasing in the word: search on the negated mapping.
    Queue(SearchWord([a, b](uint32_t u) { return -Random::RangeFromBits(a, b, u); }, -r));
  }
  return true;
}

bool ScriptedRandom::QueueValue(float v) {
  if (!(v >= 0.f && v <= 1.f)) return false;
  Queue(SearchWord([](uint32_t u) { return Random::ValueFromBits(u); }, v));
  return true;
}

}  // namespace eng
