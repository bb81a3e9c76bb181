/*
 * Copies an object hierarchy in two passes. The first makes the objects and components depth first
 * and enters every pair of original and copy in a CloneMap; the second copies registered fields
 * and looks up each reference in that map, which must be complete by then. The Instantiate
 * functions build on this: they name the copy, attach it to a parent, set its pose and hand it to
 * the runtime last, when it is fully built.
 */
#include "engine/scene/Clone.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/LoadContext.h"

namespace eng {

namespace {

// Answers the field copies' questions about references from the finished clone map. An object
// without an entry is returned as it is, so a reference out of the hierarchy stays shared with the
// original. The map is held by reference and must outlive the context.
class MapContext final : public CopyContext {
 public:
  explicit MapContext(const CloneMap& m) : map_(m) {}
  Object* Remap(Object* original) const override {
    if (!original) return nullptr;
    Object* copy = map_.Find(original);
    return copy ? copy : original;
  }

 private:
  const CloneMap& map_;
};

// A copied component and its original, in the order the field copies run:
// objects depth first, each object's components in order.
struct CopiedComponent {
  const Component* original;
  Object* copy;
  const reflect::TypeInfo* type;
};

// Makes one object with its components and then calls itself for the children. Nothing is read
// from the components' fields here; `copied` collects the work for CopyFields.
GameObject* CopyObjects(const GameObject* src, CloneMap& map, std::vector<CopiedComponent>& copied) {
  auto* copy = new GameObject(src->name());
  copy->set_tag(src->tag());
  copy->set_layer(src->layer());
  if (!src->activeSelf()) copy->SetActive(false);
  map.Add(src, copy);
  Transform* st = src->transform();
  Transform* ct = copy->transform();
  ct->set_localPosition(st->localPosition());
  ct->set_localRotation(st->localRotation());
  ct->set_localScale(st->localScale());
  map.Add(st, ct);
  // A new GameObject brings its own Transform, so the pair is entered by hand here and the loop
  // below skips the original's Transform instead of making a second one.
  if (const reflect::TypeInfo* info = st->type()) copied.push_back({st, ct, info});
  for (const auto& c : src->components()) {
    if (c.get() == st) continue;
    const reflect::TypeInfo* info = c->type();
    if (!info || !info->factory) {
      Debug::LogWarning("Instantiate: component of '" + src->name() + "' has no registered type and is not copied");
      // A component skipped here gets no map entry, so references to it from copied fields keep
      // pointing at the original.
      continue;
    }
    // The factory of the component's own type makes a component of it.
    std::unique_ptr<Component> made(static_cast<Component*>(info->factory().release()));
    if (!made) continue;
    Component* mc = made.get();
    copy->AttachComponent(std::move(made));
    // Both components come from the same type, so the copy is a behaviour whenever the original is
    // one.
    if (Behaviour* sb = c->AsBehaviour()) mc->AsBehaviour()->set_enabled(sb->enabled());
    map.Add(c.get(), mc);
    copied.push_back({c.get(), mc, info});
  }
  for (Transform* child : st->children()) {
    GameObject* cc = CopyObjects(child->gameObject(), map, copied);
    // The child's local pose is already copied; attaching it without keeping the world pose leaves
    // those values as they are.
    cc->transform()->SetParent(ct, false);
  }
  return copy;
}

// The registered fields of every copied component, once all copies exist (a
// reference to any of them is remapped).
void CopyFields(const std::vector<CopiedComponent>& copied, const MapContext& ctx) {
  // Components of one type come by the dozen: their field lists are asked
  // once per type.
  const reflect::TypeInfo* lastType = nullptr;
  const std::vector<const reflect::FieldInfo*>* fields = nullptr;
  for (const CopiedComponent& c : copied) {
    if (c.type != lastType) {
      lastType = c.type;
      fields = &c.type->AllFields();
    }
    for (const reflect::FieldInfo* f : *fields) f->copy(c.copy, c.original, ctx);
  }
}

// Objects and components of a hierarchy: the entries its clone map takes.
std::size_t CountEntries(const GameObject* go) {
  // The object itself plus its components, the Transform among them. A root with a Transform and
  // two more components and a child with just a Transform give (1 + 3) + (1 + 1) = 6. Components
  // that are not copied make this an upper bound.
  std::size_t n = 1 + go->components().size();
  for (const Transform* child : go->transform()->children()) n += CountEntries(child->gameObject());
  return n;
}

}  // namespace

// Doubles the slot count from 16 until the entries fill at most half of it: n = 20 needs 40 slots
// and gets 64. The table does not shrink.
void CloneMap::Reserve(std::size_t n) {
  std::size_t slots = slots_.empty() ? 16 : slots_.size();
  while (slots < 2 * n) slots *= 2;
  if (slots != slots_.size()) Rehash(slots);
}

// Gives the slot that holds `original` or, when there is none, the empty slot where it belongs.
// The table must not be empty, and the search for an absent object ends only because at least half
// of the slots are free.
std::size_t CloneMap::IndexOf(const Object* original) const {
  // Objects are at least 16-byte aligned; the multiplier spreads the rest.
  const auto bits = reinterpret_cast<std::uintptr_t>(original) >> 4;
  const std::size_t mask = slots_.size() - 1;
  // The multiplication comes first, then the shift, then the mask; the mask does the work of a
  // modulo because the slot count is a power of two.
  std::size_t i = static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 20) & mask;
  while (slots_[i].original && slots_[i].original != original) i = (i + 1) & mask;
  return i;
}

// An entry's slot depends on the mask, so each one is placed anew in the larger table. The number
// of entries stays the same.
void CloneMap::Rehash(std::size_t slots) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(slots, Slot{});
  for (const Slot& s : old)
    if (s.original) slots_[IndexOf(s.original)] = s;
}

void CloneMap::Add(const Object* original, Object* copy) {
  // With 16 slots the eighth entry still fits (2 * 8 = 16), while the ninth makes 18 and grows the
  // table to 32.
  if (2 * (size_ + 1) > slots_.size()) Reserve(size_ + 1);
  Slot& s = slots_[IndexOf(original)];
  // Adding the same original again replaces its copy and is not counted twice.
  if (!s.original) ++size_;
  s = {original, copy};
}

Object* CloneMap::Find(const Object* original) const {
  if (slots_.empty() || !original) return nullptr;
  // A miss lands on an empty slot, whose copy is nullptr.
  return slots_[IndexOf(original)].copy;
}

// `original` must not be null. The map may already hold entries from elsewhere, which is why room
// is made for its present size plus the new ones.
GameObject* CloneHierarchy(const GameObject* original, CloneMap& map) {
  Runtime::BuildScope scope;
  const std::size_t entries = CountEntries(original);
  map.Reserve(map.size() + entries);
  std::vector<CopiedComponent> copied;
  copied.reserve(entries);
  GameObject* root = CopyObjects(original, map, copied);
  MapContext ctx(map);
  CopyFields(copied, ctx);
  return root;
}

namespace detail {

namespace {
// The map belongs to the caller, so that InstantiateComponent can look up a component's copy
// afterwards.
GameObject* InstantiateWith(GameObject* original, Transform* parent, CloneMap& map) {
  GameObject* copy = CloneHierarchy(original, map);
  copy->set_name(original->name() + "(Clone)");
  if (parent) copy->transform()->SetParent(parent, false);
  return copy;
}
// The copy stands where the original stands in the world (a copy made
// without a parent, or one asked to keep its world pose under one).
void KeepWorldPose(GameObject* copy, const GameObject* original) {
  Transform* c = copy->transform();
  const Transform* o = original->transform();
  c->set_position(o->position());
  c->set_rotation(o->rotation());
  const Vec3 scale = o->lossyScale();
  const Vec3 parentScale = c->parent() ? c->parent()->lossyScale() : Vec3::one;
  // The local scale is the wanted world scale divided by the parent's, per axis: 6 under a parent
  // of 2 becomes 3. An axis on which the parent's scale is 0 gets 0 instead of a division by zero.
  c->set_localScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                         parentScale.y != 0 ? scale.y / parentScale.y : 0,
                         parentScale.z != 0 ? scale.z / parentScale.z : 0));
}

// A live parent decides the scene. Otherwise it is the active scene or, when that id is 0, the
// persistent one.
int SceneFor(Transform* parent) {
  Runtime& rt = Runtime::Get();
  if (parent && parent->gameObject()->live()) return parent->gameObject()->sceneId();
  return rt.activeSceneId() ? rt.activeSceneId() : rt.persistentSceneId();
}
}  // namespace

GameObject* InstantiateObject(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  CloneMap map;
  GameObject* copy = InstantiateWith(original, parent, map);
  if (!parent || worldPositionStays) KeepWorldPose(copy, original);
  Runtime::Get().MakeLive(copy, SceneFor(parent));
  return copy;
}

// Position and rotation are set after parenting and through the world setters, so they hold in the
// world and not relative to `parent`. The scale stays the original's local one.
GameObject* InstantiateObject(GameObject* original, const Vec3& pos, const Quat& rot, Transform* parent) {
  if (!original) return nullptr;
  CloneMap map;
  GameObject* copy = InstantiateWith(original, parent, map);
  copy->transform()->set_position(pos);
  copy->transform()->set_rotation(rot);
  Runtime::Get().MakeLive(copy, SceneFor(parent));
  return copy;
}

namespace {
// The map pairs components with components, so the cast holds. The result is nullptr for a
// component that was not copied.
Component* Counterpart(Component* original, const CloneMap& map) { return static_cast<Component*>(map.Find(original)); }
}  // namespace

// Copies the component's whole object with its children and returns the copy of that one
// component.
Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  GameObject* src = original->gameObject();
  CloneMap map;
  GameObject* copy = InstantiateWith(src, parent, map);
  if (!parent || worldPositionStays) KeepWorldPose(copy, src);
  // The handle is taken before the copy goes live and resolved afterwards, so the result does not
  // depend on a raw pointer staying valid through that step.
  Handle h = detail::HandleOf(Counterpart(original, map));
  Runtime::Get().MakeLive(copy, SceneFor(parent));
  return static_cast<Component*>(detail::Resolve(h));
}

Component* InstantiateComponent(Component* original, const Vec3& pos, const Quat& rot, Transform* parent) {
  if (!original) return nullptr;
  CloneMap map;
  GameObject* copy = InstantiateWith(original->gameObject(), parent, map);
  copy->transform()->set_position(pos);
  copy->transform()->set_rotation(rot);
  Handle h = detail::HandleOf(Counterpart(original, map));
  Runtime::Get().MakeLive(copy, SceneFor(parent));
  return static_cast<Component*>(detail::Resolve(h));
}

std::vector<Asset*> AssetsInOrder();

}  // namespace detail

}  // namespace eng
