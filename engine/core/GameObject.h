#pragma once
// A game object: a name, a tag, a layer, an active switch, a transform and a
// list of components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"

namespace eng {

class Behaviour;
namespace detail {
// Records which frame callbacks a new behaviour implements (Behaviour.h).
template <class T>
void NoteCallbacks(T* made);
}  // namespace detail

class Transform;
struct Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "New Game Object");
  ~GameObject() override;

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  const std::string& tag() const { return tag_; }
  void set_tag(std::string_view t) { tag_ = std::string(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  Scene scene() const;
  int sceneId() const { return sceneId_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* AddComponent();
  // Adds a component of a registered type by name; nullptr (and a warning)
  // when the name is unknown or the type is abstract.
  Component* AddComponent(std::string_view registeredTypeName);
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  using ComponentList = std::vector<std::unique_ptr<Component>, detail::PoolAllocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }

  // Active objects only; "/A/B" is a path from a root, "A/B" a path from the
  // first active object named A.
  static GameObject* Find(std::string_view nameOrPath);

  bool destroyPending() const { return destroyPending_; }
  // True for objects of a loaded scene (not templates, not being built).
  bool live() const { return live_; }

  // Attaches a component that was created elsewhere (scene loader); its
  // lifecycle runs as for AddComponent. Both return nullptr when the new
  // component's Awake destroyed it.
  Component* AttachComponent(std::unique_ptr<Component> c);

 private:
  friend class Runtime;
  friend class Transform;
  void CollectComponentsInChildren(const std::type_info* want, bool includeInactive, std::vector<Component*>& out,
                                   bool (*match)(Component*)) const;

  Transform* transform_ = nullptr;
  ComponentList components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;
  bool destroyPending_ = false;
  int sceneId_ = 0;
  // The runtime's list of root objects (those without a parent), in creation
  // order: the links of this object while it is on it.
  GameObject* prevRoot_ = nullptr;
  GameObject* nextRoot_ = nullptr;
  bool onRootList_ = false;
};

// ---- template definitions ----------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  auto made = std::make_unique<T>();
  if constexpr (std::is_base_of_v<Behaviour, T>) detail::NoteCallbacks(made.get());
  return static_cast<T*>(AttachComponent(std::move(made)));
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectComponentsInChildren(nullptr, includeInactive, found,
                              [](Component* c) { return detail::ComponentAs<T>(c) != nullptr; });
  std::vector<T*> out;
  out.reserve(found.size());
  for (auto* c : found) out.push_back(detail::ComponentAs<T>(c));
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

namespace detail {
GameObject* ParentObject(const GameObject* go);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = detail::ParentObject(go)) {
    if (!includeInactive && !go->activeInHierarchy() && go->live()) continue;
    if (auto* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng

#include "engine/core/Lookup.h"
