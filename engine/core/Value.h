#pragma once
// The argument of a method called by name (delayed calls, button and
// animation-event bindings): nothing, an int, a float, a bool, a string or an
// object.

#include <string>
#include <variant>

namespace eng {

class Object;

struct Value {
  std::variant<std::monostate, int, float, bool, std::string, Object*> v;

  Value() = default;
  Value(int i) : v(i) {}                       // NOLINT
  Value(float f) : v(f) {}                     // NOLINT
  Value(bool b) : v(b) {}                      // NOLINT
  Value(std::string s) : v(std::move(s)) {}    // NOLINT
  Value(const char* s) : v(std::string(s)) {}  // NOLINT
  Value(Object* o) : v(o) {}                   // NOLINT

  bool empty() const { return std::holds_alternative<std::monostate>(v); }
};

}  // namespace eng
