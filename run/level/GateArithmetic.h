#pragma once
// The numbers of a gate: what it shows, how shooting steps it and what it
// applies. Values rounded to an integer are rounded to nearest with halves to
// even from a 32-bit float product; a shown factor is rounded to one decimal
// with halves to even; a quotient is truncated toward zero. Every conversion
// to int saturates, so remote values (NaN, infinities, huge multipliers)
// never reach an undefined cast.

#include <optional>
#include <string>

class GateArithmetic {
 public:
  // The add operand with the base-level multiplier M (none: the raw value).
  static int ScaledAdd(int rockVal, std::optional<float> M);
  // A factor as shown: times M when given, rounded to one decimal.
  static float ShownFactor(float extraNo, std::optional<float> M);
  // The divisor of a divide gate: its factor rounded to one decimal.
  static float Divisor(float extraNo);
  // The base a gate works on: x when 2 or more, else 1.
  static int Base(int x) { return x >= 2 ? x : 1; }
  // Increase of a multiply gate with shown factor f on x; never below 0.
  static int MultiplyAmount(float shownFactor, int x);
  // Decrease of a divide gate: x' - trunc(x' / d), never below 0; none when
  // the divisor rounds to 0.
  static std::optional<int> DivideAmount(float extraNo, int x);
  // One step of 0.1 up or down in 32-bit float arithmetic.
  static float StepUp(float f) { return f + 0.1f; }
  static float StepDown(float f) { return f - 0.1f; }
  // Nearest integer, halves to even, saturating.
  static int RoundToInt(float v);
  // Integer sums and products of the stack's values, held at the int range
  // instead of overflowing.
  static int SaturatingAdd(int a, int b);
  static int SaturatingSub(int a, int b);
  static int SaturatingMul(int a, int b);
  // The power of a stack: level + bombs x start power with the remote switch
  // "prog_set", else level x bombs; saturating. The live stack and the skill
  // layer's simulation both compute it here.
  static int StackPower(int level, int bombs, int startPower, bool progSet);

  // Texts of the value: "+4", "-3", "X1.5", "/2.9".
  static std::string AddText(int v) { return "+" + std::to_string(v); }
  static std::string SubText(int v) { return "-" + std::to_string(v); }
  static std::string MultiplyText(float shownFactor);
  static std::string DivideText(float extraNo);
};
