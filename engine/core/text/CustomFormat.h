#pragma once
// Decimal digit strings and the custom numeric format applied to them, shared
// by the composite formatter.

#include <string>
#include <string_view>

namespace eng::text::detail {

// value = 0.d1d2d3... x 10^scale; no leading or trailing zeros in `d`; zero
// has empty digits.
struct Number {
  std::string d;
  int scale = 0;
  bool negative = false;
};

Number FromUnsigned(unsigned long long v, bool negative);
Number FromSigned(long long v);
// `precision` significant digits, correctly rounded from the binary value.
Number FromFloating(double v, int precision);
// The custom numeric format of Text.h (CustomArg) applied to `num`.
std::string ApplyCustom(Number num, std::string_view fmt);

}  // namespace eng::text::detail
