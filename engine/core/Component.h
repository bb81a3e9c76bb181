#pragma once
// A component lives on a game object. Lookups forward to the object.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

namespace reflect {
struct TypeInfo;
}

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // The registered type of this component (nullptr for an unregistered type).
  const reflect::TypeInfo* type() const;
  // Registered type name, or "Component" when unregistered.
  std::string_view typeName() const;
  // The process-wide number of this component's C++ type
  // (reflect::TypeRegistry::IdOf), kept from the first ask.
  int typeId() const { return typeId_ >= 0 ? typeId_ : FindTypeId(); }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // True once Destroy was called on it or its object.
  bool destroyPending() const;

  // This component as a behaviour, or nullptr: the attach and activation
  // paths ask it of every component, far cheaper than a dynamic_cast.
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  Component() = default;
  // Engine-side hooks: the component was just attached to its object; the
  // component is about to die (after OnDestroy).
  virtual void OnComponentAdded() {}
  virtual void OnComponentRemoved() {}

 private:
  friend class GameObject;
  friend class Runtime;
  int FindTypeId() const;
  GameObject* gameObject_ = nullptr;
  bool destroyPending_ = false;
  mutable int typeId_ = -1;
  // The registered type, found once (types are registered at start-up and
  // their entries never move).
  mutable const reflect::TypeInfo* type_ = nullptr;
};

namespace detail {
// Component lookups by C++ type without comparing type names: a dynamic_cast
// across the engine library and the program compares the names of the types
// it passes. Each wanted type keeps, per component type id, how to reach it
// from a Component (the pointer offset) or that the component is not one; the
// first component of each type is asked through dynamic_cast once.
inline constexpr std::ptrdiff_t kTypeMatchUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kTypeMatchNone = std::numeric_limits<std::ptrdiff_t>::max();

template <class T>
std::vector<std::ptrdiff_t>& TypeMatchTable() {
  static std::vector<std::ptrdiff_t> table;
  return table;
}

// `c` as a T, or nullptr: what dynamic_cast<T*>(c) answers.
template <class T>
T* ComponentAs(Component* c) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Component>) {
    return c;
  } else {
    std::vector<std::ptrdiff_t>& table = TypeMatchTable<U>();
    const auto id = static_cast<std::size_t>(c->typeId());
    char* base = reinterpret_cast<char*>(c);
    if (id < table.size() && table[id] != kTypeMatchUnknown)
      return table[id] == kTypeMatchNone ? nullptr : reinterpret_cast<U*>(base + table[id]);
    U* t = dynamic_cast<U*>(c);
    if (id >= table.size()) table.resize(id + 1, kTypeMatchUnknown);
    table[id] = t ? reinterpret_cast<char*>(t) - base : kTypeMatchNone;
    return t;
  }
}
}  // namespace detail

}  // namespace eng

#include "engine/core/GameObject.h"
