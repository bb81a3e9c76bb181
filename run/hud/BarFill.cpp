/*
 * Turns a value and its maximum into a clamped fill fraction.
 */
#include "run/hud/BarFill.h"

#include <cmath>

float BarFill::Ratio(float current, float maximum) {
  if (!std::isfinite(current) || !std::isfinite(maximum) || !(maximum > 0)) return 0;
  // 30 of 120 gives 0.25; 150 of 120 gives 1.
  return Clamp01(current / maximum);
}

float BarFill::Clamp01(float f) {
  if (!(f > 0)) return 0;  // NaN and negatives
  return f < 1 ? f : 1;
}
