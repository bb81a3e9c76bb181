#pragma once
// Compile-time reflection of plain records: a record type lists its fields in
// declaration order once, and the JSON serializer, the scene-file loader and
// Instantiate's field copy all walk that list.
//
//   struct RocketData { int currentRocketNo = 0; std::vector<int> upgrades; };
//   ENG_RECORD(RocketData, currentRocketNo, upgrades)
//
// Enums that scene files may name by text are listed the same way:
//   enum class Mode { Off, On };
//   ENG_ENUM(Mode, Off, On)
//
// Both macros are used at global scope, after the type's definition.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace eng::reflect {

template <class T, class M>
struct Field {
  std::string_view name;
  M T::*member;
  using Owner = T;
  using Type = M;
};

template <class T, class M>
constexpr Field<T, M> MakeField(std::string_view name, M T::*member) {
  return Field<T, M>{name, member};
}

// Specialised by ENG_RECORD / ENG_FIELDS. `fields()` returns a tuple of Field.
template <class T>
struct Record {
  static constexpr bool defined = false;
};

template <class T>
inline constexpr bool is_record_v = Record<std::remove_cv_t<T>>::defined;

// Calls f(field) for every field of T in declaration order.
template <class T, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, Record<T>::fields());
}

template <class E>
struct Enum {
  static constexpr bool defined = false;
};

template <class E>
inline constexpr bool is_named_enum_v = Enum<E>::defined;

// Text of an enum value, or empty when the enum has no name table or the value
// has no name.
template <class E>
std::string_view EnumName(E value) {
  if constexpr (is_named_enum_v<E>) {
    for (const auto& [name, v] : Enum<E>::entries())
      if (v == value) return name;
  }
  return {};
}

template <class E>
std::optional<E> EnumFromName(std::string_view text) {
  if constexpr (is_named_enum_v<E>) {
    for (const auto& [name, v] : Enum<E>::entries())
      if (name == text) return v;
  }
  return std::nullopt;
}

}  // namespace eng::reflect

// ---- preprocessor for-each (up to 96 arguments) -------------------------------
#define ENG_PP_EXPAND(...) __VA_ARGS__
#define ENG_PP_PARENS ()
#define ENG_PP_EXPAND4(...) ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(__VA_ARGS__))))
#define ENG_PP_EXPAND3(...) ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(__VA_ARGS__))))
#define ENG_PP_EXPAND2(...) ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(__VA_ARGS__))))
#define ENG_PP_EXPAND1(...) __VA_ARGS__
// ENG_FOR_EACH(M, ctx, a, b, c) -> M(ctx, a) M(ctx, b) M(ctx, c) with commas between.
#define ENG_FOR_EACH(macro, ctx, ...) __VA_OPT__(ENG_PP_EXPAND4(ENG_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define ENG_FOR_EACH_HELPER(macro, ctx, a1, ...) \
  macro(ctx, a1) __VA_OPT__(, ENG_FOR_EACH_AGAIN ENG_PP_PARENS(macro, ctx, __VA_ARGS__))
#define ENG_FOR_EACH_AGAIN() ENG_FOR_EACH_HELPER

#define ENG_RECORD_FIELD_ENTRY(T, f) ::eng::reflect::MakeField(#f, &T::f)
#define ENG_ENUM_ENTRY(E, v) \
  std::pair<std::string_view, E> { #v, E::v }
#define ENG_PP_COUNT_ENTRY(E, v) 1

#define ENG_RECORD(T, ...)                                                                                           \
  template <>                                                                                                        \
  struct eng::reflect::Record<T> {                                                                                   \
    static constexpr bool defined = true;                                                                            \
    static constexpr std::string_view name = #T;                                                                     \
    static constexpr auto fields() { return std::make_tuple(ENG_FOR_EACH(ENG_RECORD_FIELD_ENTRY, T, __VA_ARGS__)); } \
  };

#define ENG_ENUM(E, ...)                                                                                 \
  template <>                                                                                            \
  struct eng::reflect::Enum<E> {                                                                         \
    static constexpr bool defined = true;                                                                \
    static constexpr auto entries() { return std::array{ENG_FOR_EACH(ENG_ENUM_ENTRY, E, __VA_ARGS__)}; } \
  };
