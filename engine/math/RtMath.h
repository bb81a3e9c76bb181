#pragma once
// The original runtime's math-library rules: banker's rounding and defined
// float-to-int conversion.

namespace eng {

struct RtMath {
  // Halves to even, independent of the floating-point rounding mode.
  static double Round(double v);
  // When |v| < 1e16: v * 10^digits, rounded half to even, divided by
  // 10^digits; otherwise v. A float argument is widened to double first.
  // digits outside 0..15 return v unchanged.
  static double Round(double v, int digits);
  // (int)f toward zero. NaN and values outside the int range give INT_MIN
  // (what the x86 conversion instruction gives), never undefined behaviour.
  static int TruncToInt(float f);
  static int TruncToInt(double v);
  // Toward zero, for values that remote data can reach: NaN gives 0, values
  // beyond the int range (infinities included) give INT_MAX or INT_MIN.
  static int SaturatingToInt(double v);
  // An already integral double to int; NaN or out of range gives INT_MIN.
  static int ToIntChecked(double v);
};

}  // namespace eng
