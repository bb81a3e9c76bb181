#include "engine/storage/json/Json.h"

#include <cfloat>
#include <charconv>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/json/JsonReader.h"

namespace eng::json {

namespace {
thread_local ReadReport* activeReport = nullptr;
}  // namespace

ReadReport* ActiveReport() { return activeReport; }

ReportScope::ReportScope(ReadReport* report) : previous_(activeReport) { activeReport = report; }

ReportScope::~ReportScope() { activeReport = previous_; }

std::string Describe(const eng::JsonValue& j, std::size_t maxChars) {
  std::string text = j.dump(-1, ' ', false, eng::JsonValue::error_handler_t::replace);
  if (text.size() > maxChars) {
    text.resize(maxChars);
    text += "...";
  }
  return text;
}

void WarnWrongType(std::string_view fieldName) {
  if (activeReport) activeReport->wrongType.emplace_back(fieldName);
  std::string msg = "JSON: field '";
  msg += fieldName;
  msg += "' has wrong type";
  Debug::LogWarning(msg);
}

namespace {

// Lays out the shortest round-trip digits of a finite value. `sci` is the
// shortest scientific text from std::to_chars ("-1.2345e-06", "5e+00").
void LayOutNumber(std::string& out, std::string_view sci) {
  if (!sci.empty() && sci[0] == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();  // from a fixed precision
  int exp = 0;
  std::string_view expText = sci.substr(e + 1);
  if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp);

  if (exp >= -5 && exp < 15) {
    if (exp < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    } else {
      const std::size_t intDigits = static_cast<std::size_t>(exp) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits, std::string::npos);
      }
    }
    return;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'e';
  out += exp < 0 ? '-' : '+';
  const int mag = exp < 0 ? -exp : exp;
  if (mag < 10) out += '0';
  out += std::to_string(mag);
}

bool ReadsBackThroughDouble(const char* first, const char* last, float v) {
  double d = 0;
  std::from_chars(first, last, d);
  const float back = static_cast<float>(d);
  return std::memcmp(&back, &v, sizeof v) == 0;
}

template <class F>
void WriteReal(std::string& out, F v) {
  if (std::isnan(v)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "\"-Infinity\"" : "\"Infinity\"";
    return;
  }
  if (v == 0 && std::signbit(v)) {
    // "-0" would parse as the integer 0 and lose the sign.
    out += "-0.0";
    return;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  if constexpr (std::is_same_v<F, float>) {
    // The reader parses every number as a double and rounds that to float. For
    // one float magnitude (7.038531e-26) that double rounding misses the float
    // its shortest text names, so take more digits until the text survives it.
    for (int precision = 8; !ReadsBackThroughDouble(buf, r.ptr, v) && precision <= 9; ++precision)
      r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
  }
  LayOutNumber(out, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

template <class F>
bool ReadNonFinite(const eng::JsonValue& j, F& out) {
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "NaN")
    out = std::numeric_limits<F>::quiet_NaN();
  else if (s == "Infinity")
    out = std::numeric_limits<F>::infinity();
  else if (s == "-Infinity")
    out = -std::numeric_limits<F>::infinity();
  else
    return false;
  return true;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not
// one (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c == 0xE0) {
    n = 3;
    lo = 0xA0;
  } else if (c >= 0xE1 && c <= 0xEC)
    n = 3;
  else if (c == 0xED) {
    n = 3;
    hi = 0x9F;
  } else if (c >= 0xEE && c <= 0xEF)
    n = 3;
  else if (c == 0xF0) {
    n = 4;
    lo = 0x90;
  } else if (c >= 0xF1 && c <= 0xF3)
    n = 4;
  else if (c == 0xF4) {
    n = 4;
    hi = 0x8F;
  } else
    return 0;
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

void WriteFloat(std::string& out, float v) { WriteReal(out, v); }
void WriteDouble(std::string& out, double v) { WriteReal(out, v); }

void WriteString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t n = Utf8Length(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
      ++i;
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  out += '"';
}

bool ReadDouble(const eng::JsonValue& j, double& out) {
  if (j.is_string()) return ReadNonFinite(j, out);
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

bool ReadFloat(const eng::JsonValue& j, float& out) {
  if (j.is_string()) return ReadNonFinite(j, out);
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Text beyond the float range fails the field; text just above FLT_MAX that
  // rounds to it (such as "3.4028235e+38", the shortest form of FLT_MAX) is kept.
  constexpr double kLimit = static_cast<double>(FLT_MAX) + 0x1p103;  // FLT_MAX plus half an ulp
  if (std::fabs(d) >= kLimit) return false;
  if (std::fabs(d) > static_cast<double>(FLT_MAX))
    out = d < 0 ? -FLT_MAX : FLT_MAX;
  else
    out = static_cast<float>(d);
  return true;
}

bool ReadInt64(const eng::JsonValue& j, long long lo, long long hi, long long& out) {
  using value_t = eng::JsonValue::value_t;
  switch (j.type()) {
    case value_t::number_integer: {
      const auto v = j.get<std::int64_t>();
      if (v < lo || v > hi) return false;
      out = v;
      return true;
    }
    case value_t::number_unsigned: {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<unsigned long long>(hi)) return false;
      out = static_cast<long long>(v);
      return true;
    }
    case value_t::number_float: {
      const double d = j.get<double>();
      // whole and inside [lo, hi]; the bounds of 64-bit types are not exact doubles,
      // so compare against the powers of two around them
      if (!(d == std::trunc(d))) return false;
      if (d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0) return false;
      if (d >= 0x1p63) return false;
      out = static_cast<long long>(d);
      return out >= lo && out <= hi;
    }
    default: return false;
  }
}

bool ReadUInt64(const eng::JsonValue& j, unsigned long long hi, unsigned long long& out) {
  using value_t = eng::JsonValue::value_t;
  switch (j.type()) {
    case value_t::number_integer: {
      const auto v = j.get<std::int64_t>();
      if (v < 0 || static_cast<unsigned long long>(v) > hi) return false;
      out = static_cast<unsigned long long>(v);
      return true;
    }
    case value_t::number_unsigned: {
      const auto v = j.get<std::uint64_t>();
      if (v > hi) return false;
      out = v;
      return true;
    }
    case value_t::number_float: {
      const double d = j.get<double>();
      if (!(d == std::trunc(d)) || d < 0 || d >= 0x1p64) return false;
      const auto v = static_cast<unsigned long long>(d);
      if (v > hi) return false;
      out = v;
      return true;
    }
    default: return false;
  }
}

bool Parse(std::string_view text, eng::JsonValue& out) { return JsonReader(kMaxNesting).Read(text, out); }

}  // namespace eng::json
