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

class MapContext final : public CopyContext {
 public:
  explicit MapContext(const CloneMap& m) : map_(m) {}
  Object* Remap(Object* original) const override {
    if (!original) return nullptr;
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  const CloneMap& map_;
};

GameObject* CopyObjects(const GameObject* src, CloneMap& map) {
  auto* copy = new GameObject(src->name());
  copy->set_tag(src->tag());
  copy->set_layer(src->layer());
  if (!src->activeSelf()) copy->SetActive(false);
  map[src] = copy;
  Transform* st = src->transform();
  Transform* ct = copy->transform();
  ct->set_localPosition(st->localPosition());
  ct->set_localRotation(st->localRotation());
  ct->set_localScale(st->localScale());
  map[st] = ct;
  for (const auto& c : src->components()) {
    if (c.get() == st) continue;
    const reflect::TypeInfo* info = c->type();
    if (!info || !info->factory) {
      Debug::LogWarning("Instantiate: component of '" + src->name() + "' has no registered type and is not copied");
      continue;
    }
    std::unique_ptr<Object> made(info->factory());
    auto* mc = dynamic_cast<Component*>(made.get());
    if (!mc) continue;
    made.release();
    copy->AttachComponent(std::unique_ptr<Component>(mc));
    if (auto* sb = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour*>(mc)->set_enabled(sb->enabled());
    map[c.get()] = mc;
  }
  for (Transform* child : st->children()) {
    GameObject* cc = CopyObjects(child->gameObject(), map);
    cc->transform()->SetParent(ct, false);
  }
  return copy;
}

void CopyFields(const GameObject* src, const CloneMap& map, const MapContext& ctx) {
  for (const auto& c : src->components()) {
    auto it = map.find(c.get());
    if (it == map.end() || it->second == c.get()) continue;
    const reflect::TypeInfo* info = c->type();
    if (!info) continue;
    for (const reflect::FieldInfo* f : info->AllFields()) f->copy(it->second, c.get(), ctx);
  }
  for (Transform* child : src->transform()->children()) CopyFields(child->gameObject(), map, ctx);
}

// Objects and components of a hierarchy: the entries its clone map takes.
std::size_t CountEntries(const GameObject* go) {
  std::size_t n = 1 + go->components().size();
  for (const Transform* child : go->transform()->children()) n += CountEntries(child->gameObject());
  return n;
}

}  // namespace

GameObject* CloneHierarchy(const GameObject* original, CloneMap& map) {
  Runtime::BuildScope scope;
  map.reserve(map.size() + CountEntries(original));
  GameObject* root = CopyObjects(original, map);
  MapContext ctx(map);
  CopyFields(original, map, ctx);
  return root;
}

namespace detail {

namespace {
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
  c->set_localScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                         parentScale.y != 0 ? scale.y / parentScale.y : 0,
                         parentScale.z != 0 ? scale.z / parentScale.z : 0));
}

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
Component* Counterpart(Component* original, const CloneMap& map) {
  auto it = map.find(original);
  return it == map.end() ? nullptr : static_cast<Component*>(it->second);
}
}  // namespace

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  GameObject* src = original->gameObject();
  CloneMap map;
  GameObject* copy = InstantiateWith(src, parent, map);
  if (!parent || worldPositionStays) KeepWorldPose(copy, src);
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
