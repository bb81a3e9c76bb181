#pragma once
// One-line JSON-like text of parameter dictionaries, for diagnostics:
//   { "level": "3", "extra": { "a": "1" }, "list": [ 1, 2 ] }
// Dictionary values are quoted text (an absent value writes nothing), array
// elements are bare text; nested dictionaries and arrays use their own forms.
// An absent dictionary is "NULL".

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class JsonUtils {
 public:
  JsonUtils() = delete;

  struct Value;
  // Entries in the order they are listed.
  using Dictionary = std::vector<std::pair<std::string, Value>>;
  using Array = std::vector<Value>;
  struct Value {
    std::variant<std::monostate, std::string, bool, std::int32_t, std::int64_t, float, double, Dictionary, Array> v;

    Value() = default;
    Value(const char* s) : v(std::string(s)) {}  // NOLINT: implicit like the value it holds
    Value(std::string s) : v(std::move(s)) {}    // NOLINT
    Value(bool b) : v(b) {}                      // NOLINT
    Value(std::int32_t i) : v(i) {}              // NOLINT
    Value(std::int64_t i) : v(i) {}              // NOLINT
    Value(float f) : v(f) {}                     // NOLINT
    Value(double d) : v(d) {}                    // NOLINT
    Value(Dictionary d) : v(std::move(d)) {}     // NOLINT
    Value(Array a) : v(std::move(a)) {}          // NOLINT
  };

  static std::string ToJsonString(const Dictionary* dictionary);
  static std::string ToJsonString(const Dictionary& dictionary) { return ToJsonString(&dictionary); }
  static std::string ToJsonString(const Array& array);

 private:
  // A plain value's text: strings as they are, booleans "True"/"False",
  // numbers in their invariant text; nothing for an absent value.
  static std::string PlainText(const Value& value);
};
