#include "engine/math/scalar/RtMath.h"

#include <climits>
#include <cmath>

namespace eng {

double RtMath::Round(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::round(v);  // halves away from zero
  // An exact half (v - trunc(v) is exact) goes to the even neighbour.
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

double RtMath::Round(double v, int digits) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (digits < 0 || digits > 15) return v;
  if (std::fabs(v) < 1e16) {
    double p = kPow10[digits];
    v = Round(v * p) / p;
  }
  return v;
}

int RtMath::ToIntChecked(double v) {
  // -2147483648.0 and 2147483647.0 are exact doubles.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return INT_MIN;
  return static_cast<int>(v);
}

int RtMath::TruncToInt(double v) {
  // Anything strictly inside (-2^31 - 1, 2^31) truncates into range.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int>(v);
}

int RtMath::SaturatingToInt(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

int RtMath::SaturatingFrom64(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// In 64 bits no sum, difference or product of two ints can overflow.
int RtMath::SaturatingAdd(int a, int b) { return SaturatingFrom64(static_cast<long long>(a) + b); }
int RtMath::SaturatingSub(int a, int b) { return SaturatingFrom64(static_cast<long long>(a) - b); }
int RtMath::SaturatingMul(int a, int b) { return SaturatingFrom64(static_cast<long long>(a) * b); }

bool RtMath::TryExactInt(double v, int& out) {
  if (!(v >= -2147483648.0 && v <= 2147483647.0) || v != std::trunc(v)) return false;
  out = static_cast<int>(v);
  return true;
}

int RtMath::TruncToInt(float f) { return TruncToInt(static_cast<double>(f)); }

}  // namespace eng
