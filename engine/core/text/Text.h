#pragma once
// Number text in the original runtime's invariant conventions: default
// number-to-text, composite formatting ("{0:0.0}"), custom numeric formats and
// strict parsing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/text/FormatArg.h"

namespace eng::text {

// Decimal with a "-" sign.
std::string Int(long long v);

// Shortest text that reads back to the same float, without a trailing ".0"
// ("2", "1.5", "0.1"). Magnitudes in [1e-5, 1e15) are written without an
// exponent; smaller and larger ones in exponent form with a lowercase "e", a
// sign and at least two exponent digits ("1e-06", "1.5e+20"), the same rule
// the JSON writer uses. Zero is "0" (negative zero "-0"); NaN is "NaN";
// infinities are "Infinity" and "-Infinity".
std::string Float(float v);
// The same rules for a double (shortest text that reads back to the double).
std::string Double(double v);

// Custom numeric format: "0" digit, "#" optional digit, "." decimal point,
// "," group separator (or divide by 1000 when right before the point or the
// end), "%" percent (times 100), quoted '...' or "..." and \x literals, any
// other character literal, and up to three sections "positive;negative;zero".
// The value is first taken to 15 significant digits (double) or 7 (float),
// then rounded to the format's decimals with midpoints away from zero. A
// value that rounds to zero is written as zero (never "-0"). Exponent
// notation ("0.0E+0") is not supported: "E" is copied as a literal and the
// zeros after it are ordinary digit placeholders. An empty format gives the
// default text.
// Works for any integer or floating type: integers keep all their digits.
std::string CustomArg(const FormatArg& value, std::string_view numericFormat);
template <class T>
requires std::is_arithmetic_v<T> std::string Custom(T v, std::string_view numericFormat) {
  return CustomArg(FormatArg(v), numericFormat);
}

// Composite formatting: "{index[,alignment][:format]}", "{{" and "}}" for
// literal braces. Numbers take a custom format (above) or a standard one:
// "F<n>" fixed (default 2 decimals), "N<n>" fixed with group separators,
// "P<n>" percent ("12.50 %"), "D<n>" integer with at least n digits; "G" and
// "R" and any other standard letter give the default text. Without a format
// an argument is written as Int/Float/Double text, strings as they are, bools
// as "True"/"False". A malformed item, or one whose index has no argument, is
// copied to the output unchanged.
std::string FormatList(std::string_view composite, const FormatArg* args, int count);

template <class... Args>
std::string Format(std::string_view composite, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(composite, list.data(), static_cast<int>(list.size()));
}

// A 32-bit integer: optional white space around, one optional sign, decimal
// digits only, in range. On failure returns false and sets out to 0.
bool ParseInt(std::string_view s, int& out);
// An invariant float: optional white space around, optional sign, digits with
// an optional "." (".5" and "5." allowed), optional exponent; no group
// separators. "NaN", "Infinity" and "-Infinity" are accepted as written.
// Values too small become 0; values too large for a float fail, or with
// FloatOverflow::ToInfinity give an infinity of their sign. On failure
// returns false and sets out to 0.
enum class FloatOverflow { Fail, ToInfinity };
bool ParseFloatInvariant(std::string_view s, float& out, FloatOverflow overflow = FloatOverflow::Fail);
// An unsigned 64-bit integer: optional white space around, optional "+",
// decimal digits, in range. On failure returns false and sets out to 0.
bool ParseUInt64(std::string_view s, uint64_t& out);
// "true" or "false" in any letter case, optional white space around. On
// failure returns false and sets out to false.
bool ParseBool(std::string_view s, bool& out);

}  // namespace eng::text
