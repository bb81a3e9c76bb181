/*
 * Converts values to text, fills composite format strings and parses text back into values.
 * FormatList walks the format string and hands each valid item to FormatOne, which either takes
 * the default text or turns the argument into decimal digits and renders them with ApplyCustom.
 * The standard letters F, N, P and D are rewritten as custom patterns, so rounding, grouping and
 * signs are handled in one place. The parsers stand apart from this and share only the trimming
 * and digit tests with it. No state is kept between calls.
 */
#include "engine/core/text/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace eng::text {
namespace {

// ---- shortest round-trip text --------------------------------------------------

// Lays out shortest digits in fixed notation when the magnitude is in
// [1e-5, 1e15), else keeps the exponent form of std::to_chars.
template <class T>
std::string Shortest(T v) {
  // NaN must be tested first because it fails every comparison below.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  // Zero has no leading digit to lay out, and its sign would be lost in a plain comparison, hence
  // signbit.
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  T mag = std::fabs(v);
  // Values outside the range keep the exponent, so 1e-7 prints as "1e-07" and not as a row of
  // zeros.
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
  // The exponent's '+' has to be skipped, since std::from_chars stops at it; a '-' is passed on.
  std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
  int n = static_cast<int>(digits.size());
  if (exp >= 0) {
    // With n digits and exponent exp the integer part needs exp + 1 digits: 20000 is "2" with
    // exponent 4 and gets four zeros.
    if (n <= exp + 1) {
      out += digits;
      out.append(static_cast<size_t>(exp + 1 - n), '0');
    } else {
      // 314.15 is "31415" with exponent 2, so three digits go before the point.
      out.append(digits, 0, static_cast<size_t>(exp + 1));
      out += '.';
      out.append(digits, static_cast<size_t>(exp + 1), std::string::npos);
    }
  } else {
    out += "0.";
    // The first digit of 0.05 is at exponent -2, which leaves one zero after the point.
    out.append(static_cast<size_t>(-exp - 1), '0');
    out += digits;
  }
  return out;
}

// ---- decimal digit strings ------------------------------------------------------

// value = 0.d1d2d3... x 10^scale; no leading or trailing zeros in `d`; zero
// has empty digits.
struct Number {
  std::string d;
  // Position of the point relative to the first digit: 12.5 is "125" with scale 2, and 0.05 is "5"
  // with scale -1.
  int scale = 0;
  bool negative = false;
};

void StripTrailingZeros(Number& n) {
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  // Empty digits always go with scale 0 here, so zero looks the same whichever way it was reached.
  if (n.d.empty()) n.scale = 0;
}

Number FromUnsigned(unsigned long long v, bool negative) {
  Number n;
  n.negative = negative;
  if (v == 0) return n;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  n.d.assign(buf, res.ptr);
  // Counts all digits, including the trailing zeros removed next; 500 ends as "5" with scale 3.
  n.scale = static_cast<int>(n.d.size());
  StripTrailingZeros(n);
  return n;
}

Number FromSigned(long long v) {
  // The lowest long long has no positive counterpart, so the negation is done modulo 2^64, where
  // it gives 2^63.
  unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return FromUnsigned(mag, v < 0);
}

// `precision` significant digits, correctly rounded from the binary value.
Number FromFloating(double v, int precision) {
  // Needs a finite v: the search for 'e' below finds nothing in the text of an infinity or NaN.
  // FormatOne filters those out beforehand.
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
  std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
  // Moves from d.ddd to 0.dddd form: 0.05 is 5e-02 and gets scale -1.
  n.scale = exp + 1;
  StripTrailingZeros(n);
  return n;
}

// Keeps `pos` digits, rounding the midpoint away from zero.
void RoundNumber(Number& n, int pos) {
  // The first digit lies more than one place below the last one kept, so it cannot round up: 0.04
  // shown with no decimals has scale -1.
  if (pos < 0) {
    n.d.clear();
  } else if (pos < static_cast<int>(n.d.size())) {
    if (n.d[static_cast<size_t>(pos)] >= '5') {
      // Finds the digit that takes the carry. "2997" cut to 3 digits passes both nines and turns
      // into "3", still with scale 4, which is 3000.
      int j = pos;
      while (j > 0 && n.d[static_cast<size_t>(j - 1)] == '9') --j;
      if (j > 0) {
        n.d[static_cast<size_t>(j - 1)]++;
        n.d.resize(static_cast<size_t>(j));
      } else {
        // Reached when all kept digits are nines or none is kept: 0.6 with pos 0 becomes "1" with
        // scale 1.
        n.scale++;
        n.d = "1";
      }
    } else {
      n.d.resize(static_cast<size_t>(pos));
      StripTrailingZeros(n);
    }
  }
  // Clearing the sign keeps a small negative from printing as "-0".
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
    // Separators inside quotes or after a backslash are literal text. An unclosed quote runs to
    // the end of the format.
    if (ch == '\'' || ch == '"') {
      while (i < fmt.size() && fmt[i] != ch) ++i;
      if (i < fmt.size()) ++i;
    } else if (ch == '\\') {
      if (i < fmt.size()) ++i;
    } else if (ch == ';') {
      // Counts separators down, so which = 2 stops at the second ';'.
      if (--which != 0) continue;
      if (i < fmt.size() && fmt[i] != ';') return i;
      return 0;
    }
  }
  return 0;
}

std::string ApplyCustom(Number num, std::string_view fmt) {
  // The section is chosen from the value before scaling and rounding; a value that later rounds to
  // zero is moved to the zero section below.
  size_t section = FindSection(fmt, num.d.empty() ? 2 : num.negative ? 1 : 0);
  int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
  bool thousandSeps;
  // Repeats at most once: after the move to the zero section the digits are empty, so the pass
  // ends at the break.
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
          // INT_MAX stands for "no '0' seen yet". firstDigit holds the placeholders before the
          // first '0', lastDigit the count up to and including the last one.
          if (firstDigit == INT_MAX) firstDigit = digitCount;
          digitCount++;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              // Commas in a row leave digitCount unchanged, so they add to one run. If a new run
              // starts further right, the previous one lay between placeholders and means
              // grouping.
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
        // Each percent sign multiplies by 100 by moving the scale two places, without touching the
        // digits.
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
    // With no point in the section, it is taken to stand after the last placeholder.
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // A run of commas just before the point divides by 1000 for each comma: 1234567 under "0,"
      // shows 1235. Anywhere else it asks for grouping.
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;
      else
        thousandSeps = true;
    }
    if (!num.d.empty()) {
      num.scale += scaleAdjust;
      // Integer digits plus fraction placeholders: 2.345 under "0.0" has scale 1, so 1 + 2 - 1 = 2
      // digits stay and it shows 2.3.
      RoundNumber(num, num.scale + digitCount - decimalPos);
      if (num.d.empty()) {
        size_t zeroSection = FindSection(fmt, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      // Covers negative zero, which still carries its sign at this point.
      num.negative = false;
      num.scale = 0;
    }
    break;
  }

  // Now relative to the point: firstDigit is how many integer places must be filled, and lastDigit
  // is zero or minus the number of fraction places that must be. "00.00" gives 2 and -2.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos = std::max(num.scale, decimalPos);
  // Positive when the number has more integer digits than the section has places, negative when
  // leading placeholders have no stored digit.
  int adjust = num.scale - decimalPos;
  size_t di = 0;
  auto groupAfter = [&](std::string& out) {
    // Reads digPos before it is lowered, so it still names the digit just written. Places 4, 7 and
    // 10 are followed by a comma.
    if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
  };

  std::string out;
  // Only the first section gets an automatic minus, which includes a negative number that fell
  // back to it.
  if (num.negative && section == 0) out += '-';
  bool decimalWritten = false;
  size_t i = section;
  while (i < fmt.size() && fmt[i] != ';') {
    char ch = fmt[i++];
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than placeholders: the extra ones go first.
      while (adjust > 0) {
        // Trailing zeros are not stored, so they are supplied once the digits run out: 1200 holds
        // only "12".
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
        // 7 under "000" starts with adjust -2, so two zeros are written before the stored digit is
        // used. Under "##0" the same two places stay blank.
        if (adjust < 0) {
          adjust++;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Past the last stored digit a zero is written only up to the last '0' in the section,
          // so 1.5 under "0.00#" ends as "1.50".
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
        // The point is valid only when the next place is tenths, and just once; further points in
        // the section write nothing.
        if (digPos != 0 || decimalWritten) break;
        if (lastDigit < 0 || (decimalPos < digitCount && di < num.d.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      // Commas already had their effect in the scan and are not copied.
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

// ---- formatting one argument ----------------------------------------------------

bool IsNumeric(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Single:
    case FormatArg::Kind::Double: return true;
    default: return false;
  }
}

bool IsIntegral(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Signed || a.kind() == FormatArg::Kind::Unsigned;
}

// Text of an argument printed without a format. FormatOne also comes here for kinds or letters it
// has no pattern for.
std::string DefaultText(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed: return Int(a.asSigned());
    case FormatArg::Kind::Unsigned: {
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, a.asUnsigned());
      return std::string(buf, res.ptr);
    }
    case FormatArg::Kind::Single: return Float(a.asSingle());
    case FormatArg::Kind::Double: return Double(a.asDouble());
    case FormatArg::Kind::Text: return std::string(a.asText());
    case FormatArg::Kind::Bool: return a.asBool() ? "True" : "False";
    case FormatArg::Kind::Char: return std::string(1, a.asChar());
  }
  return {};
}

// Non-finite floating values print their default text under any format.
bool IsNonFinite(const FormatArg& a) {
  if (a.kind() == FormatArg::Kind::Single) return !std::isfinite(a.asSingle());
  if (a.kind() == FormatArg::Kind::Double) return !std::isfinite(a.asDouble());
  return false;
}

// The argument must be numeric and finite. Any kind not listed is read as a double, so FormatOne
// checks first.
Number ToNumber(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed: return FromSigned(a.asSigned());
    case FormatArg::Kind::Unsigned: return FromUnsigned(a.asUnsigned(), false);
    // Seven digits hide the noise from widening: 0.1f becomes 0.1, not 0.100000001490116. Doubles
    // get 15 for the same reason.
    case FormatArg::Kind::Single: return FromFloating(static_cast<double>(a.asSingle()), 7);
    default: return FromFloating(a.asDouble(), 15);
  }
}

// Gives "0" for no decimals and "0.000" for three. The leading '0' makes values below one start
// with a zero.
std::string ZerosPattern(int decimals) {
  std::string p = "0";
  if (decimals > 0) {
    p += '.';
    p.append(static_cast<size_t>(decimals), '0');
  }
  return p;
}

std::string FormatOne(const FormatArg& a, std::string_view fmt) {
  // Text, bool and char arguments ignore their format, and so do infinities and NaN, which have no
  // digits to lay out.
  if (fmt.empty() || !IsNumeric(a) || IsNonFinite(a)) return DefaultText(a);
  // Standard format: one letter, then at most two digits.
  char letter = fmt[0];
  bool standard = ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && fmt.size() <= 3 &&
                  std::all_of(fmt.begin() + 1, fmt.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Anything longer or with other characters is a custom pattern, so "F2" is standard while "F2x"
  // is not.
  if (!standard) return ApplyCustom(ToNumber(a), fmt);
  // -1 means no precision was written, which differs from an explicit 0: "F" shows two decimals,
  // "F0" none.
  int precision = -1;
  if (fmt.size() > 1) std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), precision);
  switch (letter) {
    case 'F':
    case 'f': return ApplyCustom(ToNumber(a), ZerosPattern(precision < 0 ? 2 : precision));
    case 'N':
    // The comma lies between placeholders and so turns on grouping: 1234.5 with "N1" uses
    // "#,##0.0" and gives "1,234.5".
    case 'n': return ApplyCustom(ToNumber(a), "#,##" + ZerosPattern(precision < 0 ? 2 : precision));
    case 'P':
    // The '%' in the pattern does the multiplying, so 0.256 with "P1" gives "25.6 %".
    case 'p': return ApplyCustom(ToNumber(a), "#,##" + ZerosPattern(precision < 0 ? 2 : precision) + " %");
    case 'D':
    case 'd':
      if (!IsIntegral(a)) return DefaultText(a);
      // At least one '0' is needed so that zero still prints a digit. The minus is not counted in
      // the width: -42 with "D5" gives "-00042".
      return ApplyCustom(ToNumber(a), std::string(static_cast<size_t>(std::max(precision, 1)), '0'));
    default: return DefaultText(a);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result points into the caller's text, so it is valid only as long as that text is.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string Int(long long v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string Float(float v) { return Shortest(v); }

std::string Double(double v) { return Shortest(v); }

std::string CustomArg(const FormatArg& value, std::string_view fmt) {
  // "G" has no pattern of its own and ends in the default text, the same as an empty format would.
  return FormatOne(value, fmt.empty() ? "G" : fmt);
}

// args must hold at least count elements. A malformed item is not an error: it is copied to the
// output as written, braces included.
std::string FormatList(std::string_view s, const FormatArg* args, int count) {
  std::string out;
  out.reserve(s.size() + 16);
  size_t i = 0;
  while (i < s.size()) {
    char ch = s[i];
    if (ch == '}') {
      // "}}" is one brace; a lone "}" is copied as it is.
      out += '}';
      i += (i + 1 < s.size() && s[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (ch != '{') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:format]}
    size_t start = i;
    // The item ends at the first '}', so a format cannot contain that character, even in quotes.
    size_t close = s.find('}', i + 1);
    // An opening brace without an end makes the rest of the string plain text.
    if (close == std::string_view::npos) {
      out.append(s.substr(start));
      break;
    }
    std::string_view item = s.substr(i + 1, close - i - 1);
    i = close + 1;
    std::string_view fmt;
    // The colon is split off before the comma is looked for, so the comma in "{0:#,##0}" belongs
    // to the format and not to an alignment.
    size_t colon = item.find(':');
    if (colon != std::string_view::npos) {
      // Unlike the index and alignment, the format is not trimmed, because its spaces are printed.
      fmt = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    std::string_view indexPart = item, alignPart;
    size_t comma = item.find(',');
    if (comma != std::string_view::npos) {
      indexPart = item.substr(0, comma);
      alignPart = Trim(item.substr(comma + 1));
    }
    indexPart = Trim(indexPart);
    int index = -1, align = 0;
    // Allowing digits alone rules out a negative index. One too large for int fails in the
    // conversion below.
    bool ok = !indexPart.empty() && std::all_of(indexPart.begin(), indexPart.end(), IsDigit);
    if (ok) {
      auto r = std::from_chars(indexPart.data(), indexPart.data() + indexPart.size(), index);
      ok = r.ec == std::errc() && index < count;
    }
    if (ok && comma != std::string_view::npos) {
      std::string_view a = alignPart;
      bool neg = !a.empty() && a.front() == '-';
      if (neg) a.remove_prefix(1);
      // Six digits at most keep the conversion from overflowing and cap the padding at 999999. An
      // empty alignment, as in "{0,}", is invalid.
      ok = !a.empty() && std::all_of(a.begin(), a.end(), IsDigit) && a.size() <= 6;
      if (ok) {
        std::from_chars(a.data(), a.data() + a.size(), align);
        if (neg) align = -align;
      }
    }
    if (!ok) {
      out.append(s.substr(start, close + 1 - start));
      continue;
    }
    std::string itemText = FormatOne(args[index], fmt);
    // Width is counted in bytes. A positive alignment pads on the left and a negative one on the
    // right: "ab" becomes four spaces and "ab" for 6. Longer text is never cut.
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    if (itemText.size() < width && align > 0) out.append(width - itemText.size(), ' ');
    out += itemText;
    if (itemText.size() < width && align < 0) out.append(width - itemText.size(), ' ');
  }
  return out;
}

bool ParseInt(std::string_view s, int& out) {
  out = 0;
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Catches blank input as well as a sign with nothing after it.
  if (s.empty()) return false;
  long long v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
    // Lets 2147483648 pass for now, since with a minus it is INT_MIN; the range test after the
    // loop refuses it without one.
    if (v > 2147483648ll) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseUInt64(std::string_view s, uint64_t& out) {
  out = 0;
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Checks room for the next digit before using it, because a wrapped uint64_t could not be told
    // from a valid value.
    if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

bool ParseFloatInvariant(std::string_view s, float& out, FloatOverflow overflow) {
  out = 0;
  s = Trim(s);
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
  long long order = 0;
  while (i < n && IsDigit(body[i])) {
    if (body[i] != '0' && !seenNonZero) seenNonZero = true;
    // Integer digits count from the first non-zero one, so "0012" gives 2. In the fraction each
    // zero before that digit takes one off, so "0.05" gives -1.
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
      // Growth stops once the value reaches 100000000, far beyond the range of float, so the
      // outcome is the same as with the full exponent.
      if (exponent < 100000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (expNeg) exponent = -exponent;
  }
  // Left-over characters, as in "1.5x", make the whole text invalid.
  if (i != n) return false;
  float v = 0;
  auto res = std::from_chars(body.data(), body.data() + n, v, std::chars_format::general);
  if (res.ptr != body.data() + n) return false;
  // The error code does not tell overflow from underflow, and v is not set. "1e-60" gives 1 - 60,
  // so it becomes zero; "1e60" gives 61 and follows the overflow setting.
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
  // Applies to infinity and to values rounded to zero as well, so "-1e-60" yields negative zero.
  out = negative ? -v : v;
  return true;
}

bool ParseBool(std::string_view s, bool& out) {
  out = false;
  s = Trim(s);
  // Case is folded by ASCII range, independent of locale, and b must already be lower case.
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
  // The return value tells whether the text was recognised, not the parsed value, which out holds.
  return equalsNoCase(s, "false");
}

}  // namespace eng::text
