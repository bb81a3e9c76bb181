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
  // Integer sums, differences and products of the game's counters and
  // balances (cash, bricks, tickets, stars, levels, scores, hit points): held
  // at the int range instead of overflowing, whatever a save file, a
  // preference or a remote value holds. Every such sum goes through these.
  static int SaturatingAdd(int a, int b);
  static int SaturatingSub(int a, int b);
  static int SaturatingMul(int a, int b);
  // A 64-bit intermediate held at the int range.
  static int SaturatingFrom64(long long v);
  // True, with `out` set, when v is a whole number inside the int range
  // (1234.0 -> 1234); false for fractions, NaN, infinities and larger values.
  [[nodiscard]] static bool TryExactInt(double v, int& out);
};

}  // namespace eng
