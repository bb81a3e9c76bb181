/*
 * Renders a number through a picture-style format by working on its decimal digits as text. The
 * From functions turn a binary value into digits plus a scale. ApplyCustom then picks the format
 * section for the sign, scans it once to count placeholders, rounds the digits to what those can
 * show, and walks the same section again to write the output. Both walks must treat quotes,
 * escapes and ';' alike, or the counts would not match what is written. Nothing is kept between
 * calls, and ApplyCustom changes only its own copy of the number.
 */
#include "engine/core/text/CustomFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace eng::text {
namespace {

using detail::Number;

// Zero has a single form, empty digits with scale 0, which later d.empty() tests rely on. The sign
// is left alone here.
void StripTrailingZeros(Number& n) {
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  if (n.d.empty()) n.scale = 0;
}

// Keeps `pos` digits, rounding the midpoint away from zero.
void RoundNumber(Number& n, int pos) {
  // A negative pos means the value is under a tenth of the last place kept, so it rounds to
  // nothing.
  if (pos < 0) {
    n.d.clear();
  } else if (pos < static_cast<int>(n.d.size())) {
    if (n.d[static_cast<size_t>(pos)] >= '5') {
      // Carry runs left over nines: "1996" cut to 3 digits steps back to the '1', which becomes
      // "2" with the scale still 4, so 2000.
      int j = pos;
      while (j > 0 && n.d[static_cast<size_t>(j - 1)] == '9') --j;
      if (j > 0) {
        n.d[static_cast<size_t>(j - 1)]++;
        n.d.resize(static_cast<size_t>(j));
      } else {
        // No digit is left to take the carry, so the value becomes the next power of ten: 9.96
        // kept to 2 digits turns from scale 1 into "1" with scale 2, which is 10.
        n.scale++;
        n.d = "1";
      }
    } else {
      n.d.resize(static_cast<size_t>(pos));
      StripTrailingZeros(n);
    }
  }
  // A value rounded away loses its sign, so -0.4 under "0" prints "0" and not "-0".
  if (n.d.empty()) {
    n.scale = 0;
    n.negative = false;
  }
}

// Start of section `which` (0 positive, 1 negative, 2 zero); a missing or
// empty section falls back to the first.
size_t FindSection(std::string_view fmt, int which) {
  if (which == 0) return 0;
  size_t i = 0;
  while (i < fmt.size()) {
    char ch = fmt[i++];
    // Quoted and escaped characters are stepped over so that a ';' inside them does not end a
    // section.
    if (ch == '\'' || ch == '"') {
      while (i < fmt.size() && fmt[i] != ch) ++i;
      if (i < fmt.size()) ++i;
    } else if (ch == '\\') {
      if (i < fmt.size()) ++i;
    } else if (ch == ';') {
      if (--which != 0) continue;
      // In "0;;z" the negative section is empty and gives 0, while the zero section gives 3.
      if (i < fmt.size() && fmt[i] != ';') return i;
      return 0;
    }
  }
  return 0;
}

}  // namespace

namespace detail {

Number FromUnsigned(unsigned long long v, bool negative) {
  Number n;
  n.negative = negative;
  if (v == 0) return n;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  n.d.assign(buf, res.ptr);
  // The scale must be taken before the zeros are stripped: 1200 becomes "12" with scale 4.
  n.scale = static_cast<int>(n.d.size());
  StripTrailingZeros(n);
  return n;
}

Number FromSigned(long long v) {
  // Negating in unsigned arithmetic keeps the lowest long long valid, since its magnitude does not
  // fit the signed type.
  unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return FromUnsigned(mag, v < 0);
}

// The value must be finite, because the text of an infinity or NaN has no exponent to split at.
Number FromFloating(double v, int precision) {
  Number n;
  n.negative = std::signbit(v);
  if (v == 0) return n;
  // to_chars, not printf: the digits and the point never follow the process
  // locale.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  size_t epos = s.find('e');
  for (size_t k = 0; k < epos; ++k)
    if (s[k] != '.') n.d += s[k];
  int exp = 0;
  // std::from_chars refuses a leading '+', so it is skipped, while a '-' is left for it to read.
  std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
  // Scientific form has one digit before the point and Number has none, hence the extra one:
  // 123.45 is 1.2345e+02 and gets scale 3.
  n.scale = exp + 1;
  StripTrailingZeros(n);
  return n;
}

std::string ApplyCustom(Number num, std::string_view fmt) {
  size_t section = FindSection(fmt, num.d.empty() ? 2 : num.negative ? 1 : 0);
  int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
  bool thousandSeps;
  // A second pass happens only when rounding leaves zero and the zero section starts elsewhere, as
  // its placeholders need their own counts.
  for (;;) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = INT_MAX;
    lastDigit = 0;
    thousandPos = -1;
    thousandCount = 0;
    scaleAdjust = 0;
    thousandSeps = false;
    size_t i = section;
    while (i < fmt.size() && fmt[i] != ';') {
      char ch = fmt[i++];
      switch (ch) {
        case '#': digitCount++; break;
        case '0':
          if (firstDigit == INT_MAX) firstDigit = digitCount;
          digitCount++;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma counts only after a placeholder and before the point. Neighbouring commas add
          // up, and a later one at another position proves the earlier one stood between digits.
          // "#,##0,," thus both groups and divides by a million.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                thousandCount++;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%': scaleAdjust += 2; break;
        case '\'':
        case '"':
          while (i < fmt.size() && fmt[i] != ch) ++i;
          if (i < fmt.size()) ++i;
          break;
        case '\\':
          if (i < fmt.size()) ++i;
          break;
        default: break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;
      else
        thousandSeps = true;
    }
    if (!num.d.empty()) {
      num.scale += scaleAdjust;
      // The digits kept are the integer digits plus the fraction placeholders: 3.14159 under
      // "0.00" has scale 1 and keeps 1 + 3 - 1 = 3.
      RoundNumber(num, num.scale + digitCount - decimalPos);
      if (num.d.empty()) {
        size_t zeroSection = FindSection(fmt, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      num.negative = false;
      num.scale = 0;
    }
    break;
  }

  // Both become distances from the point: "000.0#" gives firstDigit 3 and lastDigit -1, the range
  // in which zeros are forced.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  // Place of the next digit: 1 is units, 0 is tenths, -1 is hundredths.
  int digPos = std::max(num.scale, decimalPos);
  int adjust = num.scale - decimalPos;
  size_t di = 0;
  auto groupAfter = [&](std::string& out) {
    // Must run before digPos is lowered: after the digit at place 4 or 7 a comma follows, after
    // units it does not.
    if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
  };

  std::string out;
  // A negative number shown by its own section gets no automatic minus; that section writes its
  // own sign.
  if (num.negative && section == 0) out += '-';
  bool decimalWritten = false;
  size_t i = section;
  while (i < fmt.size() && fmt[i] != ';') {
    char ch = fmt[i++];
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than placeholders: the extra ones go first.
      while (adjust > 0) {
        out += di < num.d.size() ? num.d[di++] : '0';
        groupAfter(out);
        digPos--;
        adjust--;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        // These placeholders lie left of the first stored digit. A '#' before the first '0' writes
        // nothing, but zeros after the point do appear: 0.05 under "#.##" gives ".05".
        if (adjust < 0) {
          adjust++;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          c = di < num.d.size() ? num.d[di++] : (digPos > lastDigit ? '0' : '\0');
        }
        if (c != '\0') {
          out += c;
          groupAfter(out);
        }
        digPos--;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs a forced fraction zero or a digit still to come, so 5 under "0.##"
        // prints "5".
        if (lastDigit < 0 || (decimalPos < digitCount && di < num.d.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case ',': break;
      case '%': out += '%'; break;
      case '\'':
      case '"':
        while (i < fmt.size() && fmt[i] != ch) out += fmt[i++];
        if (i < fmt.size()) ++i;
        break;
      case '\\':
        if (i < fmt.size()) out += fmt[i++];
        break;
      default: out += ch; break;
    }
  }
  return out;
}

}  // namespace detail
}  // namespace eng::text
