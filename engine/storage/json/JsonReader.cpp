#include "engine/storage/json/JsonReader.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Blank bytes between tokens.
constexpr auto kBlank = [] {
  std::array<bool, 256> blank{};
  for (const unsigned char c : {' ', '\n', '\r', '\t'}) blank[c] = true;
  return blank;
}();

// Bytes a string holds as they stand: printable ASCII but the quote and the
// backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// The first byte at or after p that is not blank, or end.
const char* FirstNonBlank(const char* p, const char* end) {
#if defined(__SSE2__)
  // Files are indented, so about half of every file's bytes are blanks, most
  // of them in runs of a line break and a few spaces.
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i blank =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                     _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
    if (other) return p + std::countr_zero(other);
    p += 16;
  }
#endif
  while (p != end && kBlank[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

#if defined(__SSE2__)
// One bit for each of the 16 bytes at p that a string does not hold as it
// stands.
unsigned SpecialStringBytes(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Compared as signed bytes, those of 0x80 and above are below ' ' too.
  const __m128i special =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                   _mm_cmplt_epi8(v, _mm_set1_epi8(' ')));
  return static_cast<unsigned>(_mm_movemask_epi8(special));
}
#endif

// The first byte at or after p that a string does not hold as it stands (the
// quote, an escape, a control character or a byte of a longer UTF-8
// sequence), or end.
const char* SkipPlain(const char* p, const char* end) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const unsigned mask = SpecialStringBytes(p);
    if (mask) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  while (p != end && kPlain[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// Powers of ten that are exact doubles.
constexpr std::array<double, 20> kExactPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

}  // namespace

JsonReader::~JsonReader() { DropElements(0); }

void JsonReader::NoteOnHeap(std::string& s) { heapStrings_->push_back(&s); }

void JsonReader::Drop(eng::JsonValue& v) {
  if (heapStrings_)
    std::construct_at(&v);  // its nodes stay with the arena, its strings on the list
  else
    v = nullptr;
}

void JsonReader::DropElements(std::size_t base) {
  for (std::size_t i = base; i < elements_.size(); ++i) {
    if (!heapStrings_) std::destroy_at(&elements_[i].value());
  }
  elements_.resize(base);
}

bool JsonReader::Read(std::string_view text, eng::JsonValue& out) {
  p_ = text.data();
  end_ = text.data() + text.size();
  DropElements(0);
  // A byte order mark is skipped at the very start only.
  if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
    if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
      return false;
    p_ += 3;
  }
  eng::JsonValue value;
  SkipWhitespace();
  bool ok = Value(value, 0);
  if (ok) {
    SkipWhitespace();
    // Like the library, a NUL byte ends the text: what follows it is not read
    // (a file padded with zero bytes after its document still reads).
    ok = p_ == end_ || *p_ == '\0';
  }
  if (!ok) {
    Drop(value);
    DropElements(0);
    return false;
  }
  out = std::move(value);
  return true;
}

void JsonReader::SkipBlanks() { p_ = FirstNonBlank(p_ + 1, end_); }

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
    case '"': return StringValue(out);
    case 't':
      if (!Literal("true")) return false;
      std::construct_at(&out, eng::JsonValue::value_t::boolean);
      *out.get_ptr<eng::JsonValue::boolean_t*>() = true;
      return true;
    case 'f':
      if (!Literal("false")) return false;
      std::construct_at(&out, eng::JsonValue::value_t::boolean);
      return true;
    case 'n':
      if (!Literal("null")) return false;
      return true;
    default: return Number(out);
  }
}

bool JsonReader::StringValue(eng::JsonValue& out) {
  std::string_view s;
  if (!String(s)) return false;
  std::construct_at(&out, s);
  Note(*out.get_ptr<std::string*>());
  return true;
}

bool JsonReader::Object(eng::JsonValue& out, int depth) {
  if (depth > maxNesting_) return false;
  ++p_;  // '{'
  std::construct_at(&out, eng::JsonValue::value_t::object);
  auto& members = *out.get_ptr<eng::JsonValue::object_t*>();
  SkipWhitespace();
  if (p_ != end_ && *p_ == '}') {
    ++p_;
    return true;
  }
  for (;;) {
    if (p_ == end_ || *p_ != '"') return false;
    std::string_view key;
    if (!String(key)) return false;
    SkipWhitespace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipWhitespace();
    // A repeated key keeps its place and takes the later value.
    // (The member is made before its place is looked up: one search, where
    // a look-up and then an insertion at it compare the key twice more.)
    auto [it, inserted] =
        members.emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
    if (inserted)
      Note(const_cast<std::string&>(it->first));
    else
      Drop(it->second);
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
      // Built in a slot of its own, as the stack may grow under it, and then
      // moved onto the stack; the null it leaves needs no destructor.
      Slot element;
      std::construct_at(&element.value());
      const bool ok = Value(element.value(), depth);
      std::construct_at(&elements_.emplace_back().value(), std::move(element.value()));
      if (!ok) return false;  // the partial element goes with the stack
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
  std::construct_at(&out, eng::JsonValue::value_t::array);
  auto& items = *out.get_ptr<eng::JsonValue::array_t*>();
  items.reserve(elements_.size() - base);
  // Moved out, each slot holds a null, which needs no destructor.
  for (std::size_t i = base; i < elements_.size(); ++i) items.emplace_back(std::move(elements_[i].value()));
  elements_.resize(base);
  return true;
}

bool JsonReader::String(std::string_view& out) {
  ++p_;  // '"'
#if defined(__SSE2__)
  // Most strings are short and plain: their closing quote is the first byte
  // of the next 16 that needs a look.
  if (end_ - p_ >= 16) {
    const unsigned mask = SpecialStringBytes(p_);
    if (mask) {
      const int n = std::countr_zero(mask);
      if (p_[n] == '"') {
        out = std::string_view(p_, static_cast<std::size_t>(n));
        p_ += n + 1;
        return true;
      }
    }
  }
#endif
  return StringPastFastRun(out);
}

bool JsonReader::StringPastFastRun(std::string_view& out) {
  const char* run = p_;  // start of the bytes not yet taken
  bool escaped = false;  // whether the text is gathered in scratch_
  for (;;) {
    p_ = SkipPlain(p_, end_);
    if (p_ == end_) return false;
    const unsigned char c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      if (escaped) {
        scratch_.append(run, p_);
        out = scratch_;
      } else {
        out = std::string_view(run, static_cast<std::size_t>(p_ - run));
      }
      ++p_;
      return true;
    }
    if (c == '\\') {
      if (!escaped) {
        scratch_.clear();
        escaped = true;
      }
      scratch_.append(run, p_);
      if (!Escape(scratch_)) return false;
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
  const char* p = p_;
  const bool negative = *p == '-';
  if (negative) ++p;
  // Integer part: "0" or a non-zero digit followed by digits.
  if (p == end_ || !IsDigit(*p)) return false;
  // The digits, the point left out, as one integer while there are at most
  // 19 of them (which always fit in 64 bits).
  constexpr std::size_t kFitting = 19;
  std::uint64_t digits = 0;
  const char* integerStart = p;
  if (*p == '0') {
    ++p;
  } else {
    while (p != end_ && IsDigit(*p)) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++p;
    }
  }
  const auto integerDigits = static_cast<std::size_t>(p - integerStart);
  std::uint64_t magnitude = digits;
  bool overflow = false;
  if (integerDigits > kFitting) {
    magnitude = 0;
    for (const char* q = integerStart; q != p; ++q) {
      const auto d = static_cast<std::uint64_t>(*q - '0');
      if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
      magnitude = magnitude * 10 + d;
    }
  }
  bool isFloat = false;
  std::size_t fractionDigits = 0;
  if (p != end_ && *p == '.') {
    ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    const char* fractionStart = p;
    while (p != end_ && IsDigit(*p)) ++p;
    fractionDigits = static_cast<std::size_t>(p - fractionStart);
    if (integerDigits + fractionDigits <= kFitting)
      for (const char* q = fractionStart; q != p; ++q) digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
    isFloat = true;
  }
  const char* mantissaEnd = p;
  const char* exponentStart = p;
  bool hasExponent = false;
  if (p != end_ && (*p == 'e' || *p == 'E')) {
    ++p;
    exponentStart = p;
    if (p != end_ && (*p == '+' || *p == '-')) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    while (p != end_ && IsDigit(*p)) ++p;
    isFloat = true;
    hasExponent = true;
  }
  p_ = p;
  if (!isFloat && !overflow) {
    if (!negative) {
      std::construct_at(&out, eng::JsonValue::value_t::number_unsigned);
      *out.get_ptr<eng::JsonValue::number_unsigned_t*>() = magnitude;
      return true;
    }
    if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
      // -(2^63) is the one magnitude whose negation needs care.
      std::construct_at(&out, eng::JsonValue::value_t::number_integer);
      *out.get_ptr<eng::JsonValue::number_integer_t*>() =
          magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
      return true;
    }
  }
#if FLT_EVAL_METHOD == 0
  // A decimal whose digits make an integer of at most 2^53 (and whose
  // fraction has at most 19 digits) is that integer divided by an exact power
  // of ten: one correctly rounded division, the same double the full
  // conversion gives.
  if (!hasExponent && integerDigits + fractionDigits <= kFitting && digits <= (std::uint64_t{1} << 53)) {
    const double value = static_cast<double>(digits) / kExactPow10[fractionDigits];
    std::construct_at(&out, eng::JsonValue::value_t::number_float);
    *out.get_ptr<eng::JsonValue::number_float_t*>() = negative ? -value : value;
    return true;
  }
#endif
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
  std::construct_at(&out, eng::JsonValue::value_t::number_float);
  *out.get_ptr<eng::JsonValue::number_float_t*>() = value;
  return true;
}

}  // namespace eng::json
