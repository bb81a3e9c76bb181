/*
 * Parses whole strings into numbers and booleans, reporting failure by return value. Each parser
 * clears its output first, trims the text and then accepts it only if every remaining character
 * fits, so a failed call leaves zero or false behind.
 */
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/text/CharScan.h"
#include "engine/core/text/Text.h"

namespace eng::text {
namespace {

using detail::IsDigit;
using detail::Trim;

}  // namespace

bool ParseInt(std::string_view s, int& out) {
  out = 0;
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  long long v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
    // The limit is one above INT_MAX so that "-2147483648" gets through. Testing after each digit
    // also keeps v from overflowing on long input.
    if (v > 2147483648ll) return false;
  }
  if (negative) v = -v;
  // Rejects 2147483648 when it came without a minus.
  if (v > INT_MAX || v < INT_MIN) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseUInt64(std::string_view s, uint64_t& out) {
  out = 0;
  s = Trim(s);
  // Only '+' is skipped; a '-' reaches the digit test and fails, even in "-0".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, as unsigned overflow would wrap unnoticed. With v at
    // 1844674407370955161 a further 5 still fits and a 6 does not.
    if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

bool ParseFloatInvariant(std::string_view s, float& out, FloatOverflow overflow) {
  out = 0;
  s = Trim(s);
  // NaN is matched in this exact spelling and without a sign, whereas Infinity below may carry
  // one.
  if (s == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") {
    out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  // digits [. digits] [e [sign] digits], with at least one mantissa digit.
  size_t i = 0, n = body.size();
  int intDigits = 0, fracDigits = 0;
  // Order of magnitude of the first non-zero digit, before the exponent:
  // value is about 10^(order - 1) times that digit.
  bool seenNonZero = false;
  // "123" gives 3 and "0.004" gives -2. It is needed only if the conversion reports a range error.
  long long order = 0;
  while (i < n && IsDigit(body[i])) {
    if (body[i] != '0' && !seenNonZero) seenNonZero = true;
    if (seenNonZero) ++order;
    ++intDigits;
    ++i;
  }
  if (i < n && body[i] == '.') {
    ++i;
    while (i < n && IsDigit(body[i])) {
      if (!seenNonZero) {
        if (body[i] != '0')
          seenNonZero = true;
        else
          --order;
      }
      ++fracDigits;
      ++i;
    }
  }
  // Refuses an empty body, a lone "." and "e5", while "5." and ".5" pass.
  if (intDigits + fracDigits == 0) return false;
  long long exponent = 0;
  if (i < n && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool expNeg = false;
    if (i < n && (body[i] == '+' || body[i] == '-')) {
      expNeg = body[i] == '-';
      ++i;
    }
    if (i >= n || !IsDigit(body[i])) return false;
    while (i < n && IsDigit(body[i])) {
      // The exponent stops growing at nine significant digits, so a long one cannot overflow, yet
      // its digits are still consumed.
      if (exponent < 100000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (expNeg) exponent = -exponent;
  }
  if (i != n) return false;
  float v = 0;
  auto res = std::from_chars(body.data(), body.data() + n, v, std::chars_format::general);
  if (res.ptr != body.data() + n) return false;
  // std::from_chars gives the same error for too large and too small and leaves v unset, so the
  // magnitude decides: 1e-50 gives 1 - 50 and becomes zero, 1e50 gives 51 and is too large.
  if (res.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large fails.
    if (!seenNonZero || order + exponent <= 0)
      v = 0;
    else if (overflow == FloatOverflow::ToInfinity)
      v = std::numeric_limits<float>::infinity();
    else
      return false;
  } else if (res.ec != std::errc()) {
    return false;
  }
  // The sign was cut off earlier and is put back here, so "-0" yields negative zero.
  out = negative ? -v : v;
  return true;
}

bool ParseBool(std::string_view s, bool& out) {
  out = false;
  s = Trim(s);
  // Only the first argument is folded, and only for ASCII letters, so the second must be given in
  // lower case.
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
      char c = a[k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[k]) return false;
    }
    return true;
  };
  if (equalsNoCase(s, "true")) {
    out = true;
    return true;
  }
  // For "false" the result is true with out still false; any other text returns false.
  return equalsNoCase(s, "false");
}

}  // namespace eng::text
