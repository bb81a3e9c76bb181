/*
 * Computes what a gate shows and how much it changes a value, in functions that keep no state. The
 * multiply and divide amounts are changes to add or take away, not final values, and both start
 * from Base(x), so an x of 0 or less is worked on as 1.
 */
#include "run/level/GateArithmetic.h"

#include <climits>
#include <cmath>

#include "engine/core/text/Text.h"
#include "engine/math/scalar/RtMath.h"

int GateArithmetic::RoundToInt(float v) {
  return eng::RtMath::SaturatingToInt(eng::RtMath::Round(static_cast<double>(v)));
}

int GateArithmetic::SaturatingAdd(int a, int b) { return eng::RtMath::SaturatingAdd(a, b); }

int GateArithmetic::SaturatingSub(int a, int b) { return eng::RtMath::SaturatingSub(a, b); }

int GateArithmetic::SaturatingMul(int a, int b) { return eng::RtMath::SaturatingMul(a, b); }

int GateArithmetic::StackPower(int level, int bombs, int startPower, bool progSet) {
  // In 64 bits no int product or sum can overflow; only the result is held.
  const long long power =
      progSet ? level + static_cast<long long>(bombs) * startPower : static_cast<long long>(level) * bombs;
  // Level 3 with 4 bombs and start power 5 gives 3 + 20 = 23 with progSet, else 12.
  return eng::RtMath::SaturatingFrom64(power);
}

int GateArithmetic::ScaledAdd(int rockVal, std::optional<float> M) {
  if (!M) return rockVal;
  const float product = *M * static_cast<float>(rockVal);
  return RoundToInt(product);
}

float GateArithmetic::ShownFactor(float extraNo, std::optional<float> M) {
  const float f = M ? extraNo * *M : extraNo;
  return static_cast<float>(eng::RtMath::Round(static_cast<double>(f), 1));
}

float GateArithmetic::Divisor(float extraNo) {
  return static_cast<float>(eng::RtMath::Round(static_cast<double>(extraNo), 1));
}

int GateArithmetic::MultiplyAmount(float shownFactor, int x) {
  // A shown factor of 1.5 on 5 gives 2.5, which rounds to the even 2; on 7 it gives 3.5 and so 4.
  const float product = (shownFactor - 1.f) * static_cast<float>(Base(x));
  const int amount = RoundToInt(product);
  return amount > 0 ? amount : 0;
}

std::optional<int> GateArithmetic::DivideAmount(float extraNo, int x) {
  // The divisor is rounded before the zero test, so a factor of 0.04 counts as 0 and yields no
  // amount.
  const float d = Divisor(extraNo);
  if (d == 0.f || !std::isfinite(d)) return std::nullopt;
  const int base = Base(x);
  const float quotient = static_cast<float>(base) / d;
  // 10 divided by 2.9 is cut to 3, so 7 is taken. A negative divisor can push the quotient to the
  // lowest int, and subtracting that fits only in 64 bits.
  const long long amount = static_cast<long long>(base) - eng::RtMath::SaturatingToInt(quotient);
  if (amount <= 0) return 0;
  return amount > base ? base : static_cast<int>(amount);
}

std::string GateArithmetic::MultiplyText(float shownFactor) { return "X" + eng::text::Float(shownFactor); }

std::string GateArithmetic::DivideText(float extraNo) { return "/" + eng::text::Float(Divisor(extraNo)); }
