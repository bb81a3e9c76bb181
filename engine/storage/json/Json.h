#pragma once
// JSON text of plain records (structs listed with ENG_RECORD), for save files
// and deep copies.
//
// Writing is done here, not by the JSON library, so the text is exact and
// stable: one compact object per record, keys are the field names in
// declaration order, no white space anywhere, no null.
//
// Reading parses with eng::JsonValue and fills a freshly constructed record:
//   - a key that names a field replaces that field; unknown keys are skipped;
//     a missing key keeps the constructed (member-initialiser) value;
//   - a value of the wrong type (a fraction or an out-of-range number for an
//     integer, a string for a number, null, ...) keeps the constructed value of
//     that field and logs "JSON: field '<name>' has wrong type";
//   - a list field whose array holds one wrong-typed element keeps its
//     constructed value as a whole (one warning naming the list field), so a
//     list is never half read; a wrong-typed field inside a nested record
//     warns with the nested field's name and keeps that nested field only;
//   - an array replaces the whole std::vector (its length becomes the array's);
//     a std::array<T, N> takes the first N elements, extra ones are ignored and
//     missing ones keep the constructed value;
//   - integer fields also accept a number written with an exponent or ".0"
//     as long as its value is whole and in range ("3.0", "1e3");
//   - enum fields accept the integer value, or the enumerator's name when the
//     enum is listed with ENG_ENUM.
//
// Number text:
//   - integers in decimal;
//   - float and double in the shortest text that reads back to the same value;
//     no exponent when the decimal exponent of the first digit is in -5..14
//     ("0.00001", "123456790000000"), otherwise "1e-06" / "1.5e+20" (at least
//     two exponent digits); no trailing ".0" ("5"), except negative zero,
//     written "-0.0" because the parser reads "-0" as the integer 0;
//   - NaN and infinities have no JSON number form; they are written as the
//     strings "NaN", "Infinity", "-Infinity", which float and double fields
//     read back, so a bad value never makes an unreadable file.
//
// Strings: '"' and '\' escaped, control characters as \b \f \n \r \t or
// \u00XX, everything else as UTF-8; invalid UTF-8 byte sequences are written
// as U+FFFD so the file always parses again.
//
// New value types plug in by specialising Codec (MathCodecs.h does so for the
// vector and colour types; the scene-file loader reuses these codecs for plain
// field values).

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/reflect/Record.h"

namespace eng::json {

// Codec<T>::Write appends the JSON text of a value; Codec<T>::Read fills `out`
// from a parsed value and returns false when the value has the wrong type (then
// `out` is unspecified and the caller restores the value it had).
template <class T, class = void>
struct Codec;

namespace detail {
template <class T>
concept HasCodec = requires(std::string& s, const T& v, const eng::JsonValue& j, T& o) {
  Codec<T>::Write(s, v);
  { Codec<T>::Read(j, o) } -> std::same_as<bool>;
};

// A codec may state that it is unusable for its arguments (a list of
// pointers); codecs without the member are usable.
template <class T>
constexpr bool CodecUsable() {
  if constexpr (requires { Codec<T>::serializable; })
    return Codec<T>::serializable;
  else
    return true;
}
}  // namespace detail

// True when T can be written and read: a type with a codec whose parts (list
// elements, record fields) are all serializable. Pointers, references to
// scene objects and other non-plain types are not.
template <class T>
inline constexpr bool is_serializable_v = [] {
  if constexpr (detail::HasCodec<T>)
    return detail::CodecUsable<T>();
  else
    return false;
}();

// What a read could not keep: fields whose value was dropped for the
// constructed one, and keys that name no field. A save file read with a
// report can keep its original aside when the report is not clean.
struct ReadReport {
  std::vector<std::string> wrongType;    // field names, as logged
  std::vector<std::string> unknownKeys;  // keys of the file that no field takes
  std::vector<std::string> cut;          // fixed-size array fields whose text held more elements
  int extraElements = 0;                 // counted by the array codec, placed by the record codec
  bool clean() const { return wrongType.empty() && unknownKeys.empty() && cut.empty(); }
};

// The report the reads of this thread add to while a FromJson with a report
// runs; null otherwise.
ReadReport* ActiveReport();

// Installs a report (or none) for the reads of this thread while alive.
class ReportScope {
 public:
  explicit ReportScope(ReadReport* report);
  ~ReportScope();
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;

 private:
  ReadReport* previous_;
};

// Logs "JSON: field '<name>' has wrong type" (and notes it in the active report).
void WarnWrongType(std::string_view fieldName);

// The deepest nesting of arrays and objects that Parse accepts. The reader
// and the printers recurse per level, so deeper text is refused up front.
inline constexpr int kMaxNesting = 256;

// A value's text for a message, cut to about `maxChars` characters.
std::string Describe(const eng::JsonValue& j, std::size_t maxChars = 80);

// Text writers shared by the codecs (Json.cpp).
void WriteFloat(std::string& out, float v);
void WriteDouble(std::string& out, double v);
void WriteString(std::string& out, std::string_view s);
bool ReadFloat(const eng::JsonValue& j, float& out);
bool ReadDouble(const eng::JsonValue& j, double& out);
bool ReadInt64(const eng::JsonValue& j, long long lo, long long hi, long long& out);
bool ReadUInt64(const eng::JsonValue& j, unsigned long long hi, unsigned long long& out);
// Parses without throwing; false on a syntax error or nesting deeper than
// kMaxNesting. Every reader of JSON text goes through here.
[[nodiscard]] bool Parse(std::string_view text, eng::JsonValue& out);

// ---- integers ------------------------------------------------------------------
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(std::string& out, const T& v) {
    if constexpr (std::is_signed_v<T>)
      out += std::to_string(static_cast<long long>(v));
    else
      out += std::to_string(static_cast<unsigned long long>(v));
  }
  static bool Read(const eng::JsonValue& j, T& out) {
    if constexpr (std::is_signed_v<T>) {
      long long v = 0;
      if (!ReadInt64(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) return false;
      out = static_cast<T>(v);
    } else {
      unsigned long long v = 0;
      if (!ReadUInt64(j, std::numeric_limits<T>::max(), v)) return false;
      out = static_cast<T>(v);
    }
    return true;
  }
};

template <>
struct Codec<bool> {
  static void Write(std::string& out, bool v) { out += v ? "true" : "false"; }
  static bool Read(const eng::JsonValue& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};

template <>
struct Codec<float> {
  static void Write(std::string& out, float v) { WriteFloat(out, v); }
  static bool Read(const eng::JsonValue& j, float& out) { return ReadFloat(j, out); }
};

template <>
struct Codec<double> {
  static void Write(std::string& out, double v) { WriteDouble(out, v); }
  static bool Read(const eng::JsonValue& j, double& out) { return ReadDouble(j, out); }
};

template <>
struct Codec<std::string> {
  static void Write(std::string& out, const std::string& v) { WriteString(out, v); }
  static bool Read(const eng::JsonValue& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get_ref<const std::string&>();
    return true;
  }
};

// ---- enums: the integer value; read also by name when listed with ENG_ENUM ------
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static void Write(std::string& out, const E& v) { Codec<U>::Write(out, static_cast<U>(v)); }
  static bool Read(const eng::JsonValue& j, E& out) {
    if constexpr (reflect::is_named_enum_v<E>) {
      if (j.is_string()) {
        auto named = reflect::EnumFromName<E>(j.get_ref<const std::string&>());
        if (!named) return false;
        out = *named;
        return true;
      }
    }
    U u{};
    if (!Codec<U>::Read(j, u)) return false;
    out = static_cast<E>(u);
    return true;
  }
};

// ---- lists ---------------------------------------------------------------------
template <class T, class A>
struct Codec<std::vector<T, A>> {
  static constexpr bool serializable = is_serializable_v<T>;
  static void Write(std::string& out, const std::vector<T, A>& v) {
    static_assert(serializable, "list element type has no JSON codec");
    out += '[';
    bool first = true;
    for (const auto& e : v) {  // by value for std::vector<bool>'s proxies
      if (!first) out += ',';
      first = false;
      Codec<T>::Write(out, static_cast<const T&>(e));
    }
    out += ']';
  }
  static bool Read(const eng::JsonValue& j, std::vector<T, A>& out) {
    static_assert(serializable, "list element type has no JSON codec");
    if (!j.is_array()) return false;
    std::vector<T, A> result;
    result.reserve(j.size());
    for (const auto& e : j) {
      T item{};
      if (!Codec<T>::Read(e, item)) return false;
      result.push_back(std::move(item));
    }
    out = std::move(result);
    return true;
  }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static constexpr bool serializable = is_serializable_v<T>;
  static void Write(std::string& out, const std::array<T, N>& v) {
    static_assert(serializable, "array element type has no JSON codec");
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
      if (i) out += ',';
      Codec<T>::Write(out, v[i]);
    }
    out += ']';
  }
  static bool Read(const eng::JsonValue& j, std::array<T, N>& out) {
    static_assert(serializable, "array element type has no JSON codec");
    if (!j.is_array()) return false;
    std::array<T, N> result = out;
    for (std::size_t i = 0; i < N && i < j.size(); ++i)
      if (!Codec<T>::Read(j[i], result[i])) return false;
    if (j.size() > N)
      if (ReadReport* report = ActiveReport()) ++report->extraElements;
    out = std::move(result);
    return true;
  }
};

// ---- records -------------------------------------------------------------------
namespace detail {
template <class T>
constexpr bool AllFieldsSerializable() {
  return std::apply(
      [](const auto&... field) {
        return (is_serializable_v<typename std::remove_cvref_t<decltype(field)>::Type> && ...);
      },
      reflect::Record<T>::fields());
}
}  // namespace detail

template <class T>
struct Codec<T, std::enable_if_t<reflect::is_record_v<T>>> {
  static constexpr bool serializable = detail::AllFieldsSerializable<T>();

  static void Write(std::string& out, const T& v) {
    static_assert(serializable,
                  "a field of this record has no JSON codec: plain records hold numbers, bools, "
                  "strings, enums, lists, math values and other plain records (no pointers or object references)");
    out += '{';
    bool first = true;
    reflect::ForEachField<T>([&](const auto& field) {
      using M = typename std::remove_cvref_t<decltype(field)>::Type;
      if (!first) out += ',';
      first = false;
      out += '"';
      out += field.name;
      out += "\":";
      Codec<M>::Write(out, v.*(field.member));
    });
    out += '}';
  }

  // `out` becomes a freshly constructed record filled from the object's keys.
  static bool Read(const eng::JsonValue& j, T& out) {
    static_assert(serializable,
                  "a field of this record has no JSON codec: plain records hold numbers, bools, "
                  "strings, enums, lists, math values and other plain records (no pointers or object references)");
    if (!j.is_object()) return false;
    const T fresh{};
    out = fresh;
    if (ReadReport* report = ActiveReport()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        reflect::ForEachField<T>([&](const auto& field) { known = known || it.key() == field.name; });
        if (!known) report->unknownKeys.push_back(it.key());
      }
    }
    reflect::ForEachField<T>([&](const auto& field) {
      using M = typename std::remove_cvref_t<decltype(field)>::Type;
      auto it = j.find(std::string(field.name));
      if (it == j.end()) return;
      ReadReport* report = ActiveReport();
      const int extraBefore = report ? report->extraElements : 0;
      if (!Codec<M>::Read(*it, out.*(field.member))) {
        out.*(field.member) = fresh.*(field.member);
        WarnWrongType(field.name);
      } else if (report && report->extraElements != extraBefore) {
        report->cut.emplace_back(field.name);
      }
    });
    return true;
  }
};

// ---- whole records -------------------------------------------------------------

// The compact text of a record.
template <class T>
std::string ToJson(const T& record) {
  static_assert(reflect::is_record_v<T>, "ToJson takes a record listed with ENG_RECORD");
  std::string out;
  Codec<T>::Write(out, record);
  return out;
}

// Reads a record from text: `out` becomes T{} filled from the text's keys.
// Returns false, leaving `out` untouched, when the text is not JSON or not an
// object (a caller keeps its current record, or moves a corrupt file aside).
// Field-level type errors only warn (see above) and still return true; with a
// `report` they and the unknown keys are also listed there.
template <class T>
[[nodiscard]] bool FromJson(std::string_view text, T& out, ReadReport* report = nullptr) {
  static_assert(reflect::is_record_v<T>, "FromJson takes a record listed with ENG_RECORD");
  eng::JsonValue j;
  if (!Parse(text, j) || !j.is_object()) return false;
  T result{};
  const ReportScope scope(report);
  Codec<T>::Read(j, result);
  out = std::move(result);
  return true;
}

// An independent copy through the text form: FromJson(ToJson(record)).
template <class T>
T DeepCopy(const T& record) {
  T copy{};
  [[maybe_unused]] const bool ok = FromJson(ToJson(record), copy);
  return copy;
}

}  // namespace eng::json

// The math value types' codecs are part of the serializer: every translation
// unit that writes records sees the same codec for them.
#include "engine/storage/json/MathCodecs.h"
