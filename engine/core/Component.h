#pragma once
// A component lives on a game object. Lookups forward to the object.

#include <string>
#include <string_view>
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
  // Engine-side hook: the component is about to die (after OnDestroy).
  virtual void OnComponentRemoved() {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool destroyPending_ = false;
  // The registered type, found once (types are registered at start-up and
  // their entries never move).
  mutable const reflect::TypeInfo* type_ = nullptr;
};

}  // namespace eng

#include "engine/core/GameObject.h"
