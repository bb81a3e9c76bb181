#pragma once
// One stat's curve: its highest level, its value at level 0 and at the top,
// its price at the first level and at the top, and the shapes between.

#include "engine/core/reflect/Record.h"
#include "engine/math/curve/AnimationCurve.h"

struct StatConfig {
  int maxLevel = 10;
  float minValue = 0;
  float maxValue = 0;
  eng::AnimationCurve valueCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  int minCost = 0;
  int maxCost = 0;
  eng::AnimationCurve costCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);

  // minValue + (maxValue - minValue) * curve(level / maxLevel), the curve's
  // input and output clamped to 0..1; minValue when maxLevel <= 0.
  float EvaluateValue(int level) const;
  // The price of raising the stat from `level`: minCost + (maxCost - minCost)
  // * curve(level / maxLevel) in single precision, halves to even; minCost
  // when maxLevel < 1.
  int EvaluateCost(int level) const;
};

ENG_RECORD(StatConfig, maxLevel, minValue, maxValue, valueCurve, minCost, maxCost, costCurve)
