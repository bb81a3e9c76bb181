/*
 * Works out damage on plain values, widening to 64 bits and clamping back so that extreme values
 * do not wrap.
 */
#include "combat/endphase/TargetHit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int TargetHit::MissileDamage(int power, bool critical) {
  return critical ? ClampToInt(2 * static_cast<std::int64_t>(power)) : power;
}

// Health 30 hit for 50 becomes -20: destroyed, with an overflow of 20. Landing exactly on 0 also
// destroys, with no overflow.
TargetHit::Booked TargetHit::Book(int health, int damage) {
  Booked booked;
  booked.health = ClampToInt(static_cast<std::int64_t>(health) - damage);
  booked.destroyed = booked.health <= 0;
  if (booked.destroyed) booked.overflow = ClampToInt(-static_cast<std::int64_t>(booked.health));
  return booked;
}

float TargetHit::ShownAfterLanding(float shown, int damage, bool destroys) {
  return destroys ? 0.f : shown - static_cast<float>(damage);
}

// The smaller of the two, and zero when either is negative.
int TargetHit::PowerTaken(int health, int power) { return std::max(health < power ? health : power, 0); }
