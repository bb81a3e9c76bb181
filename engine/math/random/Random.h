#pragma once
// Process-wide random numbers over an injectable generator.
//
// Every draw takes 32-bit words from the current IRandom and maps them as
// follows (u is one word, N = 2^32 - 1):
//   value()           u / N in double, rounded to float: 0 and 1 both possible.
//   Range(int a, b)   a < b: a + u % (b - a), in [a, b);
//                     a > b: a - u % (a - b), in (b, a];
//                     a == b: a, drawing nothing.
//   Range(float a, b) t = u / N, (1 - t) * a + t * b in double, rounded to
//                     float: t = 0 gives a and t = 1 gives b exactly.
//                     a == b: a, drawing nothing.
//   rotation()        three words, uniform over rotations.
// The *FromBits functions expose these mappings so scripted generators can
// queue the word that produces a wanted result.

#include <cstdint>

#include "engine/math/random/IRandom.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

struct Random {
  // Makes `generator` the source of every draw; nullptr restores the built-in
  // seeded generator. The caller keeps ownership and must call Use again
  // before the generator is destroyed.
  static void Use(IRandom* generator);
  static IRandom& current();
  // Reseeds the built-in generator (whether or not it is the current one).
  static void InitState(int seed);

  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();            // 0..1, both included
  static Quat rotation();          // uniform
  static Vec2 insideUnitCircle();  // uniform over the disc; two words
  static Vec3 onUnitSphere();      // uniform over the sphere; two words
  static Vec3 insideUnitSphere();  // uniform over the ball; three words

  // The same mappings over a given generator, for systems that keep their
  // own stream so that their draws never shift the process-wide one.
  static int Range(IRandom& g, int minInclusive, int maxExclusive);
  static float Range(IRandom& g, float minInclusive, float maxInclusive);
  static float value(IRandom& g);
  static Vec2 insideUnitCircle(IRandom& g);
  static Vec3 onUnitSphere(IRandom& g);

  static float ValueFromBits(uint32_t u);
  static int RangeFromBits(int minInclusive, int maxExclusive, uint32_t u);
  static float RangeFromBits(float minInclusive, float maxInclusive, uint32_t u);
};

}  // namespace eng
