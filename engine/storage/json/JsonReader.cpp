#include "engine/storage/json/JsonReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace eng::json {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence of two or more bytes at p (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8SequenceLength(const char* p, const char* end) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(p[k]); };
  const unsigned char c = b(0);
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c == 0xE0) {
    n = 3;
    lo = 0xA0;
  } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
    n = 3;
  } else if (c == 0xED) {
    n = 3;
    hi = 0x9F;
  } else if (c == 0xF0) {
    n = 4;
    lo = 0x90;
  } else if (c >= 0xF1 && c <= 0xF3) {
    n = 4;
  } else if (c == 0xF4) {
    n = 4;
    hi = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < n) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(k) < 0x80 || b(k) > 0xBF) return 0;
  return n;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The sign of the decimal magnitude of a number text whose conversion fell
// outside the double range: true when it is too large, false when too small.
// `mantissa` holds the digits and the point, `exponent` the digits after 'e'
// with their sign.
bool TooLarge(std::string_view mantissa, std::string_view exponent) {
  // Position of the first non-zero digit relative to the point.
  long long magnitude = 0;
  const std::size_t point = mantissa.find('.');
  const std::size_t intDigits = point == std::string_view::npos ? mantissa.size() : point;
  std::size_t first = 0;
  while (first < mantissa.size() && (mantissa[first] == '0' || mantissa[first] == '.')) ++first;
  if (first < intDigits)
    magnitude = static_cast<long long>(intDigits - first);
  else
    magnitude = -static_cast<long long>(first - intDigits - 1);
  long long e = 0;
  bool negative = false;
  std::size_t i = 0;
  if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) negative = exponent[i++] == '-';
  for (; i < exponent.size(); ++i)
    if (e < 1000000) e = e * 10 + (exponent[i] - '0');  // far beyond any double, so saturating is exact enough
  return magnitude + (negative ? -e : e) > 0;
}

}  // namespace

bool JsonReader::Read(std::string_view text, eng::JsonValue& out) {
  p_ = text.data();
  end_ = text.data() + text.size();
  elements_.clear();
  // A byte order mark is skipped at the very start only.
  if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
    if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
      return false;
    p_ += 3;
  }
  eng::JsonValue value;
  SkipWhitespace();
  if (!Value(value, 0)) return false;
  SkipWhitespace();
  // Like the library, a NUL byte ends the text: what follows it is not read
  // (a file padded with zero bytes after its document still reads).
  if (p_ != end_ && *p_ != '\0') return false;
  out = std::move(value);
  return true;
}

void JsonReader::SkipWhitespace() {
  // Files are indented, so this runs over about half of every file's bytes:
  // one table look-up per byte, the position kept in a register.
  static constexpr auto kBlank = [] {
    std::array<bool, 256> blank{};
    for (const unsigned char c : {' ', '\n', '\r', '\t'}) blank[c] = true;
    return blank;
  }();
  const char* p = p_;
  while (p != end_ && kBlank[static_cast<unsigned char>(*p)]) ++p;
  p_ = p;
}

bool JsonReader::Literal(std::string_view word) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
  p_ += word.size();
  return true;
}

bool JsonReader::Value(eng::JsonValue& out, int depth) {
  if (p_ == end_) return false;
  switch (*p_) {
    case '{': return Object(out, depth + 1);
    case '[': return Array(out, depth + 1);
    case '"': {
      std::string s;
      if (!String(s)) return false;
      out = std::move(s);
      return true;
    }
    case 't':
      if (!Literal("true")) return false;
      out = true;
      return true;
    case 'f':
      if (!Literal("false")) return false;
      out = false;
      return true;
    case 'n':
      if (!Literal("null")) return false;
      out = nullptr;
      return true;
    default: return Number(out);
  }
}

bool JsonReader::Object(eng::JsonValue& out, int depth) {
  if (depth > maxNesting_) return false;
  ++p_;  // '{'
  out = eng::JsonValue::object();
  auto& members = out.get_ref<eng::JsonValue::object_t&>();
  SkipWhitespace();
  if (p_ != end_ && *p_ == '}') {
    ++p_;
    return true;
  }
  std::string key;
  for (;;) {
    if (p_ == end_ || *p_ != '"') return false;
    key.clear();
    if (!String(key)) return false;
    SkipWhitespace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipWhitespace();
    // A repeated key keeps its place and takes the later value.
    auto [it, inserted] = members.try_emplace(std::move(key));
    (void)inserted;
    if (!Value(it->second, depth)) return false;
    SkipWhitespace();
    if (p_ == end_) return false;
    if (*p_ == ',') {
      ++p_;
      SkipWhitespace();
      continue;
    }
    if (*p_ != '}') return false;
    ++p_;
    return true;
  }
}

bool JsonReader::Array(eng::JsonValue& out, int depth) {
  if (depth > maxNesting_) return false;
  ++p_;  // '['
  SkipWhitespace();
  const std::size_t base = elements_.size();
  if (p_ == end_ || *p_ != ']') {
    for (;;) {
      eng::JsonValue element;
      if (!Value(element, depth)) return false;
      elements_.push_back(std::move(element));
      SkipWhitespace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        SkipWhitespace();
        continue;
      }
      if (*p_ != ']') return false;
      break;
    }
  }
  ++p_;  // ']'
  const auto first = elements_.begin() + static_cast<std::ptrdiff_t>(base);
  out = eng::JsonValue::array_t(std::make_move_iterator(first), std::make_move_iterator(elements_.end()));
  elements_.erase(first, elements_.end());
  return true;
}

bool JsonReader::String(std::string& out) {
  // Plain printable ASCII is passed over by one table look-up per byte; the
  // loop stops at the quote, an escape, a control character or a byte of a
  // longer UTF-8 sequence.
  static constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
  }();
  ++p_;                  // '"'
  const char* run = p_;  // start of the bytes not yet copied to `out`
  for (;;) {
    const char* p = p_;
    while (p != end_ && kPlain[static_cast<unsigned char>(*p)]) ++p;
    p_ = p;
    if (p_ == end_) return false;
    const unsigned char c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      out.append(run, p_);
      ++p_;
      return true;
    }
    if (c == '\\') {
      out.append(run, p_);
      if (!Escape(out)) return false;
      run = p_;
    } else if (c < 0x20) {
      return false;
    } else {
      const std::size_t n = Utf8SequenceLength(p_, end_);
      if (n == 0) return false;
      p_ += n;
    }
  }
}

bool JsonReader::Escape(std::string& out) {
  ++p_;  // '\'
  if (p_ == end_) return false;
  const char c = *p_++;
  switch (c) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  const auto hex4 = [&](std::uint32_t& v) {
    if (end_ - p_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = HexDigit(p_[i]);
      if (d < 0) return false;
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    p_ += 4;
    return true;
  };
  std::uint32_t cp = 0;
  if (!hex4(cp)) return false;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate with no high one before it
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    // A high surrogate must be followed by an escaped low one.
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    std::uint32_t low = 0;
    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, cp);
  return true;
}

bool JsonReader::Number(eng::JsonValue& out) {
  const char* start = p_;
  const bool negative = *p_ == '-';
  if (negative) ++p_;
  // Integer part: "0" or a non-zero digit followed by digits.
  if (p_ == end_ || !IsDigit(*p_)) return false;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (*p_ == '0') {
    ++p_;
  } else {
    while (p_ != end_ && IsDigit(*p_)) {
      const auto d = static_cast<std::uint64_t>(*p_ - '0');
      if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
      magnitude = magnitude * 10 + d;
      ++p_;
    }
  }
  bool isFloat = false;
  if (p_ != end_ && *p_ == '.') {
    ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    while (p_ != end_ && IsDigit(*p_)) ++p_;
    isFloat = true;
  }
  const char* mantissaEnd = p_;
  const char* exponentStart = p_;
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    exponentStart = p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    while (p_ != end_ && IsDigit(*p_)) ++p_;
    isFloat = true;
  }
  if (!isFloat && !overflow) {
    if (!negative) {
      out = static_cast<eng::JsonValue::number_unsigned_t>(magnitude);
      return true;
    }
    if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
      // -(2^63) is the one magnitude whose negation needs care.
      out = magnitude == 0
                ? eng::JsonValue::number_integer_t{0}
                : static_cast<eng::JsonValue::number_integer_t>(-static_cast<std::int64_t>(magnitude - 1) - 1);
      return true;
    }
  }
  double value = 0;
  const auto r = std::from_chars(start, p_, value);
  if (r.ec == std::errc::result_out_of_range) {
    const std::string_view mantissa(start + (negative ? 1 : 0),
                                    static_cast<std::size_t>(mantissaEnd - start) - (negative ? 1 : 0));
    const std::string_view exponent =
        exponentStart == mantissaEnd ? std::string_view()
                                     : std::string_view(exponentStart, static_cast<std::size_t>(p_ - exponentStart));
    if (TooLarge(mantissa, exponent)) return false;
    value = negative ? -0.0 : 0.0;
  } else if (r.ec != std::errc() || r.ptr != p_) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace eng::json
