#pragma once
// How one field type is read from a scene file and copied by Instantiate.
// Plain values use the JSON codecs; references, lists and nested records are
// handled here so that a list of records holding references works too.
// Other modules add types by specialising SceneField (UI events, curves...).
//
// The parsed values are reached through the out-of-line helpers below
// (SceneField.cpp), so that the many files registering fields need only the
// JSON library's forward declarations.

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Template.h"

namespace eng {

class AnimationCurve;
struct Color;
struct Vec2;
struct Vec2Int;
struct Vec3;
struct Vec3Int;

namespace detail {
bool JsonIsNull(const eng::JsonValue& j);
bool JsonIsArray(const eng::JsonValue& j);
bool JsonIsObject(const eng::JsonValue& j);
bool JsonIsString(const eng::JsonValue& j);
// The elements of an array (0 for any other value).
std::size_t JsonSize(const eng::JsonValue& j);
const eng::JsonValue& JsonAt(const eng::JsonValue& j, std::size_t i);
// The text of a string value.
const std::string& JsonString(const eng::JsonValue& j);
// Calls visit(key, value) for every member of an object, in key order.
void JsonForEachMember(const eng::JsonValue& j, void* self,
                       void (*visit)(void* self, const std::string& key, const eng::JsonValue& value));
template <class F>
void JsonForEachMember(const eng::JsonValue& j, F&& f) {
  JsonForEachMember(j, &f, [](void* self, const std::string& key, const eng::JsonValue& value) {
    (*static_cast<std::remove_reference_t<F>*>(self))(key, value);
  });
}

// Appends "[i]" to a field path.
void AppendIndex(std::string& path, std::size_t i);

// A plain value read with the JSON codecs (engine/storage/json/Json.h):
// false when the value has the wrong type.
bool ReadPlainValue(const eng::JsonValue& j, bool& out);
bool ReadPlainValue(const eng::JsonValue& j, char& out);
bool ReadPlainValue(const eng::JsonValue& j, signed char& out);
bool ReadPlainValue(const eng::JsonValue& j, unsigned char& out);
bool ReadPlainValue(const eng::JsonValue& j, short& out);
bool ReadPlainValue(const eng::JsonValue& j, unsigned short& out);
bool ReadPlainValue(const eng::JsonValue& j, int& out);
bool ReadPlainValue(const eng::JsonValue& j, unsigned& out);
bool ReadPlainValue(const eng::JsonValue& j, long& out);
bool ReadPlainValue(const eng::JsonValue& j, unsigned long& out);
bool ReadPlainValue(const eng::JsonValue& j, long long& out);
bool ReadPlainValue(const eng::JsonValue& j, unsigned long long& out);
bool ReadPlainValue(const eng::JsonValue& j, float& out);
bool ReadPlainValue(const eng::JsonValue& j, double& out);
bool ReadPlainValue(const eng::JsonValue& j, std::string& out);
bool ReadPlainValue(const eng::JsonValue& j, std::vector<bool>& out);
bool ReadPlainValue(const eng::JsonValue& j, Vec2& out);
bool ReadPlainValue(const eng::JsonValue& j, Vec3& out);
bool ReadPlainValue(const eng::JsonValue& j, Vec2Int& out);
bool ReadPlainValue(const eng::JsonValue& j, Vec3Int& out);
bool ReadPlainValue(const eng::JsonValue& j, Color& out);
bool ReadPlainValue(const eng::JsonValue& j, AnimationCurve& out);

// An enum: its integer value, or its enumerator's name when it is listed
// with ENG_ENUM (as the JSON codec reads it).
template <class E>
requires std::is_enum_v<E>
bool ReadPlainValue(const eng::JsonValue& j, E& out) {
  if constexpr (reflect::is_named_enum_v<E>) {
    if (JsonIsString(j)) {
      auto named = reflect::EnumFromName<E>(JsonString(j));
      if (!named) return false;
      out = *named;
      return true;
    }
  }
  std::underlying_type_t<E> u{};
  if (!ReadPlainValue(j, u)) return false;
  out = static_cast<E>(u);
  return true;
}
}  // namespace detail

template <class T, class = void>
struct SceneField {
  static bool Load(const eng::JsonValue& j, T& out, LoadContext& ctx) {
    if constexpr (reflect::is_record_v<T>) {
      if (!detail::JsonIsObject(j)) {
        ctx.Error("expects an object");
        return false;
      }
      bool ok = true;
      // Nested paths extend the record's own path in place; every loader
      // leaves the path as it found it.
      const std::size_t base = ctx.fieldPath.size();
      detail::JsonForEachMember(j, [&](const std::string& key, const eng::JsonValue& value) {
        bool found = false;
        reflect::ForEachField<T>([&](const auto& field) {
          if (found || field.name != key) return;
          found = true;
          ctx.fieldPath.resize(base);
          ctx.fieldPath += '.';
          ctx.fieldPath += key;
          using M = typename std::decay_t<decltype(field)>::Type;
          ok = SceneField<M>::Load(value, out.*(field.member), ctx) && ok;
        });
        if (!found) {
          ctx.fieldPath.resize(base);
          ctx.Error("has no field '" + key + "'");
          ok = false;
        }
      });
      ctx.fieldPath.resize(base);
      return ok;
    } else {
      T value{};
      if (!detail::ReadPlainValue(j, value)) {
        ctx.Error("has a value of the wrong type");
        return false;
      }
      out = std::move(value);
      return true;
    }
  }
  static void Copy(T& dst, const T& src, const CopyContext& ctx) {
    if constexpr (reflect::is_record_v<T>) {
      reflect::ForEachField<T>([&](const auto& field) {
        using M = typename std::decay_t<decltype(field)>::Type;
        SceneField<M>::Copy(dst.*(field.member), src.*(field.member), ctx);
      });
    } else {
      dst = src;
    }
  }
};

namespace detail {
// The object a reference names, converted to T: a game object stands for its
// transform or its first component of type T, a component for its object, a
// template for its root object.
template <class T>
T* ConvertReference(Object* o) {
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  // A template stands for its root object (a field holding a prefab or a
  // component of one).
  if (auto* tpl = dynamic_cast<Template*>(o)) o = tpl->root();
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  } else if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<T>();
  }
  return nullptr;
}
}  // namespace detail

template <class T>
struct SceneField<Ref<T>> {
  static bool Load(const eng::JsonValue& j, Ref<T>& out, LoadContext& ctx) {
    if (detail::JsonIsNull(j)) {
      out = nullptr;
      return true;
    }
    Object* o = ctx.ResolveReference(j);
    if (!o) return false;
    T* t = detail::ConvertReference<T>(o);
    if (!t) {
      ctx.Error("refers to '" + o->name() + "', which is not of the field's type");
      return false;
    }
    out = t;
    return true;
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
    dst = detail::ConvertReference<T>(ctx.Remap(src.get()));
  }
};

template <class T>
struct SceneField<std::vector<T>> {
  static bool Load(const eng::JsonValue& j, std::vector<T>& out, LoadContext& ctx) {
    if (!detail::JsonIsArray(j)) {
      ctx.Error("expects an array");
      return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
      std::vector<bool> flags;
      if (!detail::ReadPlainValue(j, flags)) {
        ctx.Error("has a value of the wrong type");
        return false;
      }
      out = std::move(flags);
      return true;
    } else {
      const std::size_t n = detail::JsonSize(j);
      std::vector<T> values(n);
      const std::size_t base = ctx.fieldPath.size();
      bool ok = true;
      for (std::size_t i = 0; i < n; ++i) {
        ctx.fieldPath.resize(base);
        detail::AppendIndex(ctx.fieldPath, i);
        ok = SceneField<T>::Load(detail::JsonAt(j, i), values[i], ctx) && ok;
      }
      ctx.fieldPath.resize(base);
      if (ok) out = std::move(values);
      return ok;
    }
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CopyContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      dst = src;
    } else {
      dst.resize(src.size());
      for (std::size_t i = 0; i < src.size(); ++i) SceneField<T>::Copy(dst[i], src[i], ctx);
    }
  }
};

}  // namespace eng
