/*
 * Expands composite format strings, in which items such as "{0,6:F2}" stand for arguments.
 * FormatList scans the string once, copies literal text and splits each item into index, alignment
 * and format. FormatOne then turns the chosen argument into text: it either takes the default text
 * or rewrites a standard letter format as a digit pattern for ApplyCustom, which also receives the
 * custom patterns. An item that cannot be parsed is copied as written, so bad input shows up in
 * the result instead of failing.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/text/CharScan.h"
#include "engine/core/text/CustomFormat.h"
#include "engine/core/text/Text.h"

namespace eng::text {
namespace {

using detail::ApplyCustom;
using detail::FromFloating;
using detail::FromSigned;
using detail::FromUnsigned;
using detail::IsDigit;
using detail::Number;
using detail::Trim;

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

// Call it only for numeric kinds: the default branch reads the argument as a double without
// checking.
Number ToNumber(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed: return FromSigned(a.asSigned());
    case FormatArg::Kind::Unsigned: return FromUnsigned(a.asUnsigned(), false);
    case FormatArg::Kind::Single: return FromFloating(static_cast<double>(a.asSingle()), 7);
    default: return FromFloating(a.asDouble(), 15);
  }
}

// 2 gives "0.00"; 0 gives "0" without a point.
std::string ZerosPattern(int decimals) {
  std::string p = "0";
  if (decimals > 0) {
    p += '.';
    p.append(static_cast<size_t>(decimals), '0');
  }
  return p;
}

std::string FormatOne(const FormatArg& a, std::string_view fmt) {
  if (fmt.empty() || !IsNumeric(a) || IsNonFinite(a)) return DefaultText(a);
  // Standard format: one letter, then at most two digits.
  char letter = fmt[0];
  // The size limit keeps the precision within 0 to 99. "F2" is standard, while "F123" and "0.0" go
  // to ApplyCustom as patterns.
  bool standard = ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && fmt.size() <= 3 &&
                  std::all_of(fmt.begin() + 1, fmt.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!standard) return ApplyCustom(ToNumber(a), fmt);
  // Stays -1 when no digits follow, which tells "F" (two decimals) from "F0" (none).
  int precision = -1;
  if (fmt.size() > 1) std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), precision);
  switch (letter) {
    case 'F':
    case 'f': return ApplyCustom(ToNumber(a), ZerosPattern(precision < 0 ? 2 : precision));
    case 'N':
    // "N2" becomes "#,##0.00" and "N0" becomes "#,##0".
    case 'n': return ApplyCustom(ToNumber(a), "#,##" + ZerosPattern(precision < 0 ? 2 : precision));
    case 'P':
    case 'p': return ApplyCustom(ToNumber(a), "#,##" + ZerosPattern(precision < 0 ? 2 : precision) + " %");
    case 'D':
    case 'd':
      if (!IsIntegral(a)) return DefaultText(a);
      // At least one zero, so "D" and "D0" both use "0"; "D3" uses "000".
      return ApplyCustom(ToNumber(a), std::string(static_cast<size_t>(std::max(precision, 1)), '0'));
    default: return DefaultText(a);
  }
}

}  // namespace

std::string CustomArg(const FormatArg& value, std::string_view fmt) {
  // "G" has no case of its own in FormatOne, so it ends in the default text.
  return FormatOne(value, fmt.empty() ? "G" : fmt);
}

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
    // Tested before item parsing, so that "{{0}}" comes out as "{0}" and not as an argument.
    if (i + 1 < s.size() && s[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:format]}
    size_t start = i;
    // The first closing brace ends the item, so a format cannot contain one.
    size_t close = s.find('}', i + 1);
    if (close == std::string_view::npos) {
      out.append(s.substr(start));
      break;
    }
    std::string_view item = s.substr(i + 1, close - i - 1);
    i = close + 1;
    std::string_view fmt;
    // The colon is split off before the comma is looked for: in "{0:#,##0}" the comma belongs to
    // the format, not to an alignment.
    size_t colon = item.find(':');
    if (colon != std::string_view::npos) {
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
    bool ok = !indexPart.empty() && std::all_of(indexPart.begin(), indexPart.end(), IsDigit);
    if (ok) {
      auto r = std::from_chars(indexPart.data(), indexPart.data() + indexPart.size(), index);
      // An index too large for int fails with an error code and leaves index at -1, so the code
      // must be checked as well as the bound.
      ok = r.ec == std::errc() && index < count;
    }
    if (ok && comma != std::string_view::npos) {
      std::string_view a = alignPart;
      bool neg = !a.empty() && a.front() == '-';
      if (neg) a.remove_prefix(1);
      // Six digits at most keep the width within int, so the conversion below cannot overflow.
      // "{0,}" is rejected here as empty.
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
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    // Positive alignment pads on the left, negative on the right: "1.50" at width 6 gets two
    // spaces. Longer text is never cut.
    if (itemText.size() < width && align > 0) out.append(width - itemText.size(), ' ');
    out += itemText;
    if (itemText.size() < width && align < 0) out.append(width - itemText.size(), ' ');
  }
  return out;
}

}  // namespace eng::text
