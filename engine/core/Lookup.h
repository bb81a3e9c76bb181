#pragma once
// Object lookups by type and Instantiate, for any registered class.

#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace eng {

namespace detail {
// Every game object of every loaded scene, templates included when asked, in
// creation order. Objects whose destruction is pending are still answered
// until the end of the frame.
std::vector<GameObject*> GameObjectsInOrder(bool includeTemplates);
std::vector<Asset*> AssetsInOrder();
Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays);
Component* InstantiateComponent(Component* original, const Vec3& pos, const Quat& rot, Transform* parent);
}  // namespace detail

namespace detail {
// Every object or component of type T: assets for asset types, else the
// components of the scenes' game objects (inactive ones and templates when
// asked), in creation order.
template <class T>
std::vector<T*> CollectOfType(bool includeInactive, bool includeTemplates) {
  std::vector<T*> out;
  if constexpr (std::is_base_of_v<Asset, T>) {
    for (Asset* a : AssetsInOrder())
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
  } else {
    for (GameObject* go : GameObjectsInOrder(includeTemplates)) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if constexpr (std::is_same_v<T, GameObject>) {
        out.push_back(go);
      } else {
        for (const auto& c : go->components())
          if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
      }
    }
  }
  return out;
}
}  // namespace detail

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  return detail::CollectOfType<T>(includeInactive, false);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  if constexpr (std::is_base_of_v<Asset, T>) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  } else {
    for (GameObject* go : detail::GameObjectsInOrder(false)) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if constexpr (std::is_same_v<T, GameObject>) {
        return go;
      } else {
        for (const auto& c : go->components())
          if (auto* t = detail::ComponentAs<T>(c.get())) return t;
      }
    }
    return nullptr;
  }
}

template <class T>
std::vector<T*> Object::FindObjectsOfTypeAll() {
  return detail::CollectOfType<T>(true, true);
}

template <class T>
T* Object::Instantiate(T* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return detail::InstantiateObject(original, parent, worldPositionStays);
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate copies game objects and components");
    return static_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays));
  }
}

template <class T>
T* Object::Instantiate(T* original, const Vec3& pos, const Quat& rot, Transform* parent) {
  if (!original) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return detail::InstantiateObject(original, pos, rot, parent);
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate copies game objects and components");
    return static_cast<T*>(detail::InstantiateComponent(original, pos, rot, parent));
  }
}

}  // namespace eng
