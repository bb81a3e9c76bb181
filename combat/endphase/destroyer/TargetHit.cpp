/*
 * Stateless integer arithmetic for a missile hit, saturating so that extreme powers or health
 * cannot wrap round.
 */
#include "combat/endphase/destroyer/TargetHit.h"

#include <algorithm>

#include "engine/math/scalar/RtMath.h"

int TargetHit::MissileDamage(int power, bool critical) {
  return critical ? eng::RtMath::SaturatingMul(2, power) : power;
}

TargetHit::Booked TargetHit::Book(int health, int damage) {
  Booked booked;
  booked.health = eng::RtMath::SaturatingSub(health, damage);
  booked.destroyed = booked.health <= 0;
  // A hit of 100 on a health of 30 leaves -70, so the overflow is 70.
  if (booked.destroyed) booked.overflow = eng::RtMath::SaturatingSub(0, booked.health);
  return booked;
}

float TargetHit::ShownAfterLanding(float shown, int damage, bool destroys) {
  return destroys ? 0.f : shown - static_cast<float>(damage);
}

// Health 50 against power 100 takes 50; health -20 takes 0.
int TargetHit::PowerTaken(int health, int power) { return std::max(health < power ? health : power, 0); }
