/*
 * Maps 32-bit words to numbers, rotations and points. Calls without a generator argument draw from
 * current(): the one installed by Use, or else the built-in one. The FromBits functions hold the
 * formulas and the drawing functions feed them words. Each draw advances the stream, so adding or
 * reordering draws changes later results.
 */
#include "engine/math/random/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random/Pcg32.h"

namespace eng {
namespace {

constexpr double kMaxWord = 4294967295.0;
constexpr double kTwoPi = 6.283185307179586476925;

// Created on first use with a fixed seed, which holds until InitState replaces it.
Pcg32& BuiltIn() {
  static Pcg32 generator(0x853c49e6748fea9bull);
  return generator;
}

// Not owned; null selects the built-in generator.
IRandom* g_current = nullptr;

double UnitFromBits(uint32_t u) { return static_cast<double>(u) / kMaxWord; }

}  // namespace

void Random::Use(IRandom* generator) { g_current = generator; }

IRandom& Random::current() { return g_current ? *g_current : BuiltIn(); }

// Passing through uint32_t avoids sign extension: seed -1 becomes 4294967295.
void Random::InitState(int seed) { BuiltIn().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed))); }

float Random::ValueFromBits(uint32_t u) { return static_cast<float>(UnitFromBits(u)); }

int Random::RangeFromBits(int a, int b, uint32_t u) {
  if (a == b) return a;
  // The span fits in 32 unsigned bits for any pair of ints.
  if (a < b) {
    // Widened before subtracting, since b - a can overflow int. For a = 3, b = 7, u = 10 the span
    // is 4 and the result 3 + 10 % 4 = 5.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + u % span);
  }
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
  return static_cast<int>(static_cast<int64_t>(a) - u % span);
}

float Random::RangeFromBits(float a, float b, uint32_t u) {
  if (a == b) return a;
  double t = UnitFromBits(u);
  return static_cast<float>((1.0 - t) * static_cast<double>(a) + t * static_cast<double>(b));
}

int Random::Range(int minInclusive, int maxExclusive) { return Range(current(), minInclusive, maxExclusive); }

int Random::Range(IRandom& g, int minInclusive, int maxExclusive) {
  // Returns before NextU32, so an empty range leaves the stream where it was.
  if (minInclusive == maxExclusive) return minInclusive;
  return RangeFromBits(minInclusive, maxExclusive, g.NextU32());
}

float Random::Range(float minInclusive, float maxInclusive) { return Range(current(), minInclusive, maxInclusive); }

float Random::Range(IRandom& g, float minInclusive, float maxInclusive) {
  if (minInclusive == maxInclusive) return minInclusive;
  return RangeFromBits(minInclusive, maxInclusive, g.NextU32());
}

float Random::value() { return value(current()); }

float Random::value(IRandom& g) { return ValueFromBits(g.NextU32()); }

Quat Random::rotation() {
  // Shoemake's method: three uniform numbers to a uniform unit quaternion.
  double u1 = UnitFromBits(current().NextU32());
  // Separate statements fix which word goes where; the evaluation order of function arguments is
  // unspecified.
  double u2 = UnitFromBits(current().NextU32());
  double u3 = UnitFromBits(current().NextU32());
  // The squares of a and b sum to 1, which gives the quaternion unit length.
  double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  return Quat(static_cast<float>(a * std::sin(kTwoPi * u2)), static_cast<float>(a * std::cos(kTwoPi * u2)),
              static_cast<float>(b * std::sin(kTwoPi * u3)), static_cast<float>(b * std::cos(kTwoPi * u3)));
}

Vec2 Random::insideUnitCircle() { return insideUnitCircle(current()); }

Vec2 Random::insideUnitCircle(IRandom& g) {
  // Area grows with the square of the radius, so without the root points would crowd the centre. A
  // fraction of 0.25 gives radius 0.5.
  double r = std::sqrt(UnitFromBits(g.NextU32()));
  double phi = kTwoPi * UnitFromBits(g.NextU32());
  return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi))};
}

Vec3 Random::onUnitSphere() { return onUnitSphere(current()); }

Vec3 Random::onUnitSphere(IRandom& g) {
  // Slices of equal height on a sphere have equal area, so a uniform z spreads points evenly.
  double z = 2.0 * UnitFromBits(g.NextU32()) - 1.0;
  double phi = kTwoPi * UnitFromBits(g.NextU32());
  double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)), static_cast<float>(z)};
}

Vec3 Random::insideUnitSphere() {
  Vec3 d = onUnitSphere();
  // Volume grows with the cube of the radius: a fraction of 0.125 gives radius 0.5. This word is
  // drawn after the two for the direction.
  float r = static_cast<float>(std::cbrt(UnitFromBits(current().NextU32())));
  return d * r;
}

}  // namespace eng
