/*
 * Turns a stat's level into a value or a price by blending between two limits along a curve.
 */
#include "progression/upgradestats/StatConfig.h"

#include <algorithm>

#include "engine/math/scalar/RtMath.h"

namespace {
// The curve at level / maxLevel, input and output clamped to 0..1.
float Shape(const eng::AnimationCurve& curve, int level, int maxLevel) {
  // Both callers return early for a maxLevel below 1, which keeps this division valid. Level 12 of
  // 10 clamps to 1.
  const float t = std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.f, 1.f);
  return std::clamp(curve.Evaluate(t), 0.f, 1.f);
}
}  // namespace

float StatConfig::EvaluateValue(int level) const {
  if (maxLevel <= 0) return minValue;
  return minValue + (maxValue - minValue) * Shape(valueCurve, level, maxLevel);
}

int StatConfig::EvaluateCost(int level) const {
  if (maxLevel < 1) return minCost;
  const float x =
      static_cast<float>(minCost) + static_cast<float>(maxCost - minCost) * Shape(costCurve, level, maxLevel);
  return eng::RtMath::ToIntChecked(eng::RtMath::Round(static_cast<double>(x)));
}
