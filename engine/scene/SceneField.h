#pragma once
// How one field type is read from a scene file and copied by Instantiate.
// Plain values use the JSON codecs; references, lists and nested records are
// handled here so that a list of records holding references works too.
// Other modules add types by specialising SceneField (UI events, curves...).

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Template.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/MathCodecs.h"

namespace eng {

template <class T, class = void>
struct SceneField {
  static bool Load(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if constexpr (reflect::is_record_v<T>) {
      if (!j.is_object()) {
        ctx.Error("expects an object");
        return false;
      }
      bool ok = true;
      std::string base = ctx.fieldPath;
      for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        reflect::ForEachField<T>([&](const auto& field) {
          if (found || field.name != it.key()) return;
          found = true;
          ctx.fieldPath = base + "." + it.key();
          using M = typename std::decay_t<decltype(field)>::Type;
          ok = SceneField<M>::Load(it.value(), out.*(field.member), ctx) && ok;
        });
        if (!found) {
          ctx.fieldPath = base;
          ctx.Error("has no field '" + it.key() + "'");
          ok = false;
        }
      }
      ctx.fieldPath = base;
      return ok;
    } else {
      T value{};
      if (!json::Codec<T>::Read(j, value)) {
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
  static bool Load(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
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
  static bool Load(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expects an array");
      return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
      std::vector<bool> flags;
      if (!json::Codec<std::vector<bool>>::Read(j, flags)) {
        ctx.Error("has a value of the wrong type");
        return false;
      }
      out = std::move(flags);
      return true;
    } else {
      std::vector<T> values(j.size());
      std::string base = ctx.fieldPath;
      bool ok = true;
      for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.fieldPath = base + "[" + std::to_string(i) + "]";
        ok = SceneField<T>::Load(j[i], values[i], ctx) && ok;
      }
      ctx.fieldPath = base;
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
