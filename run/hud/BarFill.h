#pragma once
// The fill of a bar (fuel, health) as a fraction 0..1. A bar whose maximum
// is 0 or less, or whose values are not finite, shows empty: a division by
// zero must never reach a slider or an image as NaN.

class BarFill {
 public:
  BarFill() = delete;

  // current / maximum clamped to 0..1; 0 when the maximum is not above 0 or
  // either value is not finite.
  static float Ratio(float current, float maximum);
  // f clamped to 0..1; NaN gives 0.
  static float Clamp01(float f);
};
