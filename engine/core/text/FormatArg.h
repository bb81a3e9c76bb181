/*
 * Captures one argument of mixed type so that formatting code can handle all of them through a
 * single class. The constructor chooses a kind at compile time and fills the field that goes with
 * it; a reader checks kind() first and then calls the matching accessor.
 */
#pragma once
// One argument of text::Format, captured by kind. Text arguments are viewed,
// not copied: a FormatArg lives no longer than the Format call that made it.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/reflect/Record.h"

namespace eng::text {

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Single, Double, Text, Bool, Char };

  // Branch order matters: bool and char are integral types too, so they must be caught before the
  // integral branches. Being implicit, the constructor lets plain values be passed where a
  // FormatArg is expected.
  template <class T>
  FormatArg(const T& v) {  // NOLINT(google-explicit-constructor)
    using U = std::remove_cvref_t<T>;
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      kind_ = Kind::Bool;
      i_ = v ? 1 : 0;
    } else if constexpr (std::is_same_v<U, char>) {
      kind_ = Kind::Char;
      c_ = v;
    } else if constexpr (std::is_enum_v<U>) {
      // A named enum prints its name, any other its value.
      std::string_view name = reflect::EnumName(v);
      if (!name.empty()) {
        kind_ = Kind::Text;
        // Only a view is stored, so the characters of the name must outlive this object.
        s_ = name;
      } else {
        using I = std::underlying_type_t<U>;
        if constexpr (std::is_signed_v<I>) {
          kind_ = Kind::Signed;
          i_ = static_cast<long long>(v);
        } else {
          kind_ = Kind::Unsigned;
          u_ = static_cast<unsigned long long>(v);
        }
      }
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
      kind_ = Kind::Signed;
      i_ = v;
    } else if constexpr (std::is_integral_v<U>) {
      kind_ = Kind::Unsigned;
      u_ = v;
    } else if constexpr (std::is_same_v<U, float>) {
      kind_ = Kind::Single;
      // Float stays apart from double because its shortest text and its digit count differ.
      f_ = v;
    } else if constexpr (std::is_floating_point_v<U>) {
      kind_ = Kind::Double;
      d_ = static_cast<double>(v);
    } else if constexpr (std::is_pointer_v<U> && (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)) {
      kind_ = Kind::Text;
      // A null pointer becomes empty text, since building a string_view from null is undefined.
      s_ = v ? std::string_view(v) : std::string_view();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
      // String literals arrive here, as their type is an array and not a pointer, together with
      // std::string and string_view.
      kind_ = Kind::Text;
      s_ = std::string_view(v);
    } else {
      // The condition depends on U, so it fails only when this branch is really chosen.
      static_assert(std::is_same_v<U, void>, "text::Format: unsupported argument type");
    }
  }

  Kind kind() const { return kind_; }
  long long asSigned() const { return i_; }
  unsigned long long asUnsigned() const { return u_; }
  float asSingle() const { return f_; }
  double asDouble() const { return d_; }
  bool asBool() const { return i_ != 0; }
  char asChar() const { return c_; }
  std::string_view asText() const { return s_; }

 private:
  // The fields are separate, not a union, so an accessor of another kind reads a zero or empty
  // default. Bool shares i_ with Signed.
  Kind kind_ = Kind::Signed;
  long long i_ = 0;
  unsigned long long u_ = 0;
  float f_ = 0;
  double d_ = 0;
  char c_ = 0;
  std::string_view s_;
};

}  // namespace eng::text
