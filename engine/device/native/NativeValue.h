#pragma once
// A value crossing to or from the native side: nothing, a bool, a 64-bit
// integer, a double or a string.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace eng::native {

struct Value {
  std::variant<std::monostate, bool, std::int64_t, double, std::string> v;

  Value() = default;
  Value(bool b) : v(b) {}                               // NOLINT: implicit like the native types
  Value(int i) : v(static_cast<std::int64_t>(i)) {}     // NOLINT
  Value(std::int64_t i) : v(i) {}                       // NOLINT
  Value(double d) : v(d) {}                             // NOLINT
  Value(std::string s) : v(std::move(s)) {}             // NOLINT
  Value(std::string_view s) : v(std::string(s)) {}      // NOLINT
  Value(const char* s) : v(std::string(s ? s : "")) {}  // NOLINT

  bool none() const { return std::holds_alternative<std::monostate>(v); }
  const bool* AsBool() const { return std::get_if<bool>(&v); }
  const std::int64_t* AsInt() const { return std::get_if<std::int64_t>(&v); }
  const double* AsDouble() const { return std::get_if<double>(&v); }
  const std::string* AsString() const { return std::get_if<std::string>(&v); }

  // Stable text for logs and the trace: none, true, 42, 0.5, "quoted".
  std::string ToText() const;

  bool operator==(const Value&) const = default;
};

}  // namespace eng::native
