#pragma once
// A generator that returns queued words, for tests that script the game's
// random draws. When the queue is empty it falls back to a seeded PCG32 and
// counts the unscripted draws, so a scene that draws more than a test cares
// about still runs deterministically.
//
// The Queue* helpers push the word that makes the next matching Random call
// return the wanted result (see Random.h for the mappings):
//   QueueRange(a, b, r) for Random::Range(int a, int b): u = r - a (a < b) or
//                       u = a - r (a > b); nothing is queued for a == b since
//                       that call draws nothing.
//   QueueRange(a, b, r) for Random::Range(float a, float b): the word whose
//                       result is r, or the nearest one when r cannot be hit.
//   QueueValue(v)       for Random::value(): exact for 0, 1 and every float in
//                       [1/256, 1]; smaller values get the nearest result.

#include <cstdint>
#include <deque>

#include "engine/math/random/IRandom.h"
#include "engine/math/random/Pcg32.h"

namespace eng {

class ScriptedRandom : public IRandom {
 public:
  explicit ScriptedRandom(uint64_t fallbackSeed = 1) : fallback_(fallbackSeed) {}

  uint32_t NextU32() override;

  void Queue(uint32_t word) { queue_.push_back(word); }
  // False (and nothing queued) when r is outside what Range(a, b) can give.
  bool QueueRange(int a, int b, int r);
  bool QueueRange(float a, float b, float r);
  bool QueueValue(float v);
  void Clear() { queue_.clear(); }

  int pending() const { return static_cast<int>(queue_.size()); }
  int scriptedDraws() const { return scripted_; }
  int unscriptedDraws() const { return unscripted_; }
  void SeedFallback(uint64_t seed) { fallback_.Seed(seed); }

 private:
  std::deque<uint32_t> queue_;
  Pcg32 fallback_;
  int scripted_ = 0;
  int unscripted_ = 0;
};

}  // namespace eng
