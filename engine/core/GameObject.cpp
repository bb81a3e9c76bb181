#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "engine/core/ActivationHook.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

namespace {
detail::ActivationHook& Hook() {
  static detail::ActivationHook hook = nullptr;
  return hook;
}
}  // namespace

void detail::SetActivationHook(ActivationHook hook) { Hook() = hook; }

namespace {
detail::HierarchyHook& HierarchyHookSlot() {
  static detail::HierarchyHook hook = nullptr;
  return hook;
}
}  // namespace

void detail::SetHierarchyHook(HierarchyHook hook) { HierarchyHookSlot() = hook; }

void detail::HierarchyChanged(Transform* t, Transform* formerParent, HierarchyChange change) {
  if (HierarchyHook hook = HierarchyHookSlot()) hook(t, formerParent, change);
}

GameObject::GameObject(std::string name) {
  set_name(std::move(name));
  // Room for the transform and the few components most objects carry.
  components_.reserve(4);
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->typeId();
  transform_ = t.get();
  components_.push_back(std::move(t));
  Runtime::Get().AddGameObject(this);
}

GameObject::~GameObject() {
  Runtime& rt = Runtime::Get();
  // Components go in reverse order; the transform, added first, goes last.
  while (!components_.empty()) {
    std::unique_ptr<Component> c = std::move(components_.back());
    components_.pop_back();
    c->OnComponentRemoved();
  }
  rt.RemoveGameObject(this);
}

bool GameObject::activeInHierarchy() const {
  if (!live_) return false;
  for (const GameObject* go = this; go; go = detail::ParentObject(go))
    if (!go->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  const bool was = activeInHierarchy();
  activeSelf_ = value;
  detail::HierarchyChanged(transform_, transform_->parent(), detail::HierarchyChange::ActiveSelf);
  const bool now = activeInHierarchy();
  if (was && !now)
    Runtime::Get().DeactivateSubtree(this);
  else if (!was && now) {
    if (detail::ActivationHook hook = Hook()) {
      Handle self = handle();
      hook(this);
      if (!detail::Resolve(self) || !activeInHierarchy()) return;
    }
    Runtime::Get().ActivateSubtree(this);
  }
}

Scene GameObject::scene() const { return Scene(live_ ? sceneId_ : 0); }

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  if (!c) return nullptr;
  c->gameObject_ = this;
  // Known before anything looks the component up, while its type is whole.
  c->typeId();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  raw->OnComponentAdded();
  if (Behaviour* b = raw->AsBehaviour()) Runtime::Get().AddBehaviour(b);
  Handle h = raw->handle();
  Runtime::Get().ComponentAttached(raw);
  // Awake may have destroyed the component (a second singleton, say).
  return static_cast<Component*>(detail::Resolve(h));
}

Component* GameObject::AddComponent(std::string_view registeredTypeName) {
  const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(registeredTypeName);
  if (!info || !info->IsComponent() || !info->factory) {
    Debug::LogWarning("AddComponent: unknown component type '" + std::string(registeredTypeName) + "'");
    return nullptr;
  }
  std::unique_ptr<Object> obj(info->factory());
  auto* c = dynamic_cast<Component*>(obj.get());
  if (!c) return nullptr;
  obj.release();
  return AttachComponent(std::unique_ptr<Component>(c));
}

void GameObject::CollectComponentsInChildren(const std::type_info*, bool includeInactive, std::vector<Component*>& out,
                                             bool (*match)(Component*)) const {
  // The object itself first, then children depth first. Templates (not live)
  // are walked whole: "inactive" only means something in a scene.
  if (!includeInactive && live_ && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (match(c.get())) out.push_back(c.get());
  for (Transform* child : transform_->children())
    child->gameObject()->CollectComponentsInChildren(nullptr, includeInactive, out, match);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  const bool fromRoot = nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
  std::string_view rest = nameOrPath.size() > first.size() ? nameOrPath.substr(first.size() + 1) : std::string_view{};
  Runtime& rt = Runtime::Get();
  for (GameObject* go : fromRoot ? rt.RootGameObjects(false) : rt.GameObjects(false)) {
    if (!go->activeInHierarchy() || go->name() != first) continue;
    if (rest.empty()) return go;
    // Walk the rest of the path through active children.
    Transform* t = go->transform();
    std::string_view path = rest;
    while (t && !path.empty()) {
      std::string_view seg = path.substr(0, path.find('/'));
      path = path.size() > seg.size() ? path.substr(seg.size() + 1) : std::string_view{};
      Transform* next = nullptr;
      for (Transform* c : t->children())
        if (c->gameObject()->name() == seg && c->gameObject()->activeInHierarchy()) {
          next = c;
          break;
        }
      t = next;
    }
    if (t) return t->gameObject();
  }
  return nullptr;
}

namespace detail {
GameObject* ParentObject(const GameObject* go) {
  Transform* p = go->transform()->parent();
  return p ? p->gameObject() : nullptr;
}
}  // namespace detail

// ---- Component --------------------------------------------------------------

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }
bool Component::destroyPending() const { return destroyPending_ || (gameObject_ && gameObject_->destroyPending()); }
namespace {
// The registry hashes a type's name for every ask; objects and components are
// made by the thousand from a few dozen types, so the answers are kept here.
// Type ids by the address of the type's type_info: a type may have more than
// one (one per module), and each finds the same id in the registry.
struct TypeIdCacheEntry {
  const std::type_info* type = nullptr;
  int id = -1;
};
TypeIdCacheEntry& TypeIdCacheSlot(const std::type_info* t) {
  static TypeIdCacheEntry cache[256];
  const auto bits = reinterpret_cast<std::uintptr_t>(t);
  return cache[(bits >> 3 ^ bits >> 11) & 255];
}
// Registered types by type id. An entry never moves and a type, once named,
// stays registered, so only found types are kept.
std::vector<const reflect::TypeInfo*>& RegisteredTypesById() {
  static std::vector<const reflect::TypeInfo*> types;
  return types;
}
}  // namespace

const reflect::TypeInfo* Component::type() const {
  if (type_) return type_;
  const auto id = static_cast<std::size_t>(typeId());
  std::vector<const reflect::TypeInfo*>& known = RegisteredTypesById();
  if (id < known.size() && known[id]) return type_ = known[id];
  type_ = reflect::TypeRegistry::Get().Of(*this);
  if (type_) {
    if (id >= known.size()) known.resize(id + 1, nullptr);
    known[id] = type_;
  }
  return type_;
}
int Component::FindTypeId() const {
  const std::type_info* t = &typeid(*this);
  TypeIdCacheEntry& slot = TypeIdCacheSlot(t);
  if (slot.type != t) slot = {t, reflect::TypeRegistry::Get().IdOf(*t)};
  typeId_ = slot.id;
  return typeId_;
}
std::string_view Component::typeName() const {
  const reflect::TypeInfo* t = type();
  return t ? std::string_view(t->name) : std::string_view("Component");
}

}  // namespace eng
