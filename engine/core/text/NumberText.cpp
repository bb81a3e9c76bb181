/*
 * Turns integers and floating-point values into text through std::to_chars, so the process locale
 * has no effect. Float and Double share one template but keep their own type, which decides how
 * many digits are needed to read the same value back.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/text/Text.h"

namespace eng::text {
namespace {

// ---- shortest round-trip text --------------------------------------------------

// Lays out shortest digits in fixed notation when the magnitude is in
// [1e-5, 1e15), else keeps the exponent form of std::to_chars.
template <class T>
std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  T mag = std::fabs(v);
  // The upper bound is exclusive, so 1e15 stays "1e+15".
  if (!(mag >= static_cast<T>(1e-5) && mag < static_cast<T>(1e15))) return std::string(sci);
  // sci is [-]d[.ddd]e(+|-)XX
  std::string out;
  size_t i = 0;
  if (sci[0] == '-') {
    out += '-';
    i = 1;
  }
  size_t epos = sci.find('e');
  std::string digits;
  for (size_t k = i; k < epos; ++k)
    if (sci[k] != '.') digits += sci[k];
  int exp = 0;
  // The '+' is skipped because std::from_chars does not accept one.
  std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
  int n = static_cast<int>(digits.size());
  if (exp >= 0) {
    // Too few digits to reach the units place: 1500 is "15" with exponent 3, so two zeros follow.
    if (n <= exp + 1) {
      out += digits;
      out.append(static_cast<size_t>(exp + 1 - n), '0');
    } else {
      // 12.5 is "125" with exponent 1, so the point goes after two digits.
      out.append(digits, 0, static_cast<size_t>(exp + 1));
      out += '.';
      out.append(digits, static_cast<size_t>(exp + 1), std::string::npos);
    }
  } else {
    out += "0.";
    // 0.0012 has exponent -3, which puts two zeros before "12".
    out.append(static_cast<size_t>(-exp - 1), '0');
    out += digits;
  }
  return out;
}

}  // namespace

std::string Int(long long v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Widening to double first would show binary noise, such as 0.10000000149011612 for 0.1f.
std::string Float(float v) { return Shortest(v); }

std::string Double(double v) { return Shortest(v); }

}  // namespace eng::text
