#pragma once
// JSON codecs of the math value types. Included by Json.h, so every user of
// the serializer sees the same codec for these types.
//
// Written as objects with the members in order: Vec2 / Vec2Int {"x":..,"y":..},
// Vec3 / Vec3Int {"x":..,"y":..,"z":..}, Color {"r":..,"g":..,"b":..,"a":..};
// an AnimationCurve as {"keys":[<Keyframe record>...]} (read also from a bare
// array of keys);
// float members in the serializer's float text, int members in decimal.
//
// Read from either form:
//   - the object form: each member key present replaces that member, a missing
//     one keeps the constructed value (0), unknown keys are ignored;
//   - the array form that scene files use: [x, y] / [x, y, z] / [r, g, b, a]
//     with exactly that many elements; a colour also takes [r, g, b] with
//     alpha 1.
// Any other shape, or a member of the wrong type (a fraction for an int
// member), fails the whole value.

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/reflect/Record.h"
#include "engine/math/color/Color.h"
#include "engine/math/curve/AnimationCurve.h"
#include "engine/math/curve/Keyframe.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec2Int.h"
#include "engine/math/vector/Vec3.h"
#include "engine/math/vector/Vec3Int.h"
#include "engine/storage/json/Json.h"

namespace eng::json::detail {

template <class T, class M>
struct Member {
  const char* name;
  M T::*ptr;
};

template <class T, class M, std::size_t N>
struct MathCodec {
  using Members = std::array<Member<T, M>, N>;

  static void Write(std::string& out, const T& v, const Members& members) {
    out += '{';
    for (std::size_t i = 0; i < N; ++i) {
      if (i) out += ',';
      out += '"';
      out += members[i].name;
      out += "\":";
      Codec<M>::Write(out, v.*(members[i].ptr));
    }
    out += '}';
  }

  // `minArray` is the shortest array form accepted; members after it keep the
  // value `fill` gives them.
  static bool Read(const eng::JsonValue& j, T& out, const Members& members, std::size_t minArray = N, T fill = T{}) {
    T result = fill;
    if (j.is_array()) {
      const auto& elements = j.template get_ref<const eng::JsonValue::array_t&>();
      if (elements.size() < minArray || elements.size() > N) return false;
      for (std::size_t i = 0; i < elements.size(); ++i)
        if (!Codec<M>::Read(elements[i], result.*(members[i].ptr))) return false;
    } else if (j.is_object()) {
      result = T{};
      for (const auto& m : members) {
        auto it = j.find(m.name);
        if (it != j.end() && !Codec<M>::Read(*it, result.*(m.ptr))) return false;
      }
    } else {
      return false;
    }
    out = result;
    return true;
  }
};

}  // namespace eng::json::detail

namespace eng::json {

template <>
struct Codec<Vec2> {
  using C = detail::MathCodec<Vec2, float, 2>;
  static constexpr C::Members members{{{"x", &Vec2::x}, {"y", &Vec2::y}}};
  static void Write(std::string& out, const Vec2& v) { C::Write(out, v, members); }
  static bool Read(const eng::JsonValue& j, Vec2& out) { return C::Read(j, out, members); }
};

template <>
struct Codec<Vec3> {
  using C = detail::MathCodec<Vec3, float, 3>;
  static constexpr C::Members members{{{"x", &Vec3::x}, {"y", &Vec3::y}, {"z", &Vec3::z}}};
  static void Write(std::string& out, const Vec3& v) { C::Write(out, v, members); }
  static bool Read(const eng::JsonValue& j, Vec3& out) { return C::Read(j, out, members); }
};

template <>
struct Codec<Vec2Int> {
  using C = detail::MathCodec<Vec2Int, int, 2>;
  static constexpr C::Members members{{{"x", &Vec2Int::x}, {"y", &Vec2Int::y}}};
  static void Write(std::string& out, const Vec2Int& v) { C::Write(out, v, members); }
  static bool Read(const eng::JsonValue& j, Vec2Int& out) { return C::Read(j, out, members); }
};

template <>
struct Codec<Vec3Int> {
  using C = detail::MathCodec<Vec3Int, int, 3>;
  static constexpr C::Members members{{{"x", &Vec3Int::x}, {"y", &Vec3Int::y}, {"z", &Vec3Int::z}}};
  static void Write(std::string& out, const Vec3Int& v) { C::Write(out, v, members); }
  static bool Read(const eng::JsonValue& j, Vec3Int& out) { return C::Read(j, out, members); }
};

template <>
struct Codec<Color> {
  using C = detail::MathCodec<Color, float, 4>;
  static constexpr C::Members members{{{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
  static void Write(std::string& out, const Color& v) { C::Write(out, v, members); }
  static bool Read(const eng::JsonValue& j, Color& out) {
    Color opaque{};
    opaque.a = 1;
    return C::Read(j, out, members, 3, opaque);
  }
};

template <>
struct Codec<AnimationCurve> {
  static void Write(std::string& out, const AnimationCurve& v) {
    out += "{\"keys\":";
    Codec<std::vector<Keyframe>>::Write(out, v.keys());
    out += '}';
  }
  static bool Read(const eng::JsonValue& j, AnimationCurve& out) {
    const eng::JsonValue* keys = &j;
    if (j.is_object()) {
      auto it = j.find("keys");
      if (it == j.end()) return false;
      keys = &*it;
    }
    std::vector<Keyframe> read;
    if (!Codec<std::vector<Keyframe>>::Read(*keys, read)) return false;
    out.set_keys(std::move(read));
    return true;
  }
};

}  // namespace eng::json

// A curve key reads and writes as a record: {"time", "value", "inTangent", "outTangent"}.
ENG_RECORD(eng::Keyframe, time, value, inTangent, outTangent)
