/*
 * Builds game objects from the JSON entries of scenes and templates. Build makes an object, its
 * components and its children recursively, while work that may depend on objects not yet built is
 * put aside: parent ids in parentLinks_, component fields in pending_, template overrides in their
 * Instance. LinkParents then resolves the parent ids and must run after all entries are built.
 * Most mistakes are recorded and building goes on, so one load can report many of them.
 */
#include "engine/scene/SceneBuilder.h"

#include <array>
#include <iterator>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/MathCodecs.h"

namespace eng::detail {

// A static inside the function exists from the first call, so handlers can be registered at any
// point, even during static initialisation.
std::map<std::string, SceneLoader::ObjectKeyHandler>& KeyHandlers() {
  static std::map<std::string, SceneLoader::ObjectKeyHandler> handlers;
  return handlers;
}

// BuildTemplateInstance looks here to recognise a template that is used within itself.
std::set<const Template*>& TemplateObjectsInProgress() {
  static std::set<const Template*> inProgress;
  return inProgress;
}

namespace {

// The object keys the builder reads itself; any other key goes to a handler
// registered with SceneLoader::RegisterObjectKey.
enum class ObjectKey {
  // The order must match kObjectKeyNames, because BuiltInObjectKey returns an index into that
  // array which Build uses as an ObjectKey.
  Id,
  Name,
  Tag,
  Layer,
  Active,
  Static,
  Transform,
  Components,
  Children,
  Parent,
  Template,
  Overrides,
  Count
};
constexpr std::string_view kObjectKeyNames[] = {"id",       "name",   "tag",       "layer",
                                                "active",   "static", "transform", "components",
                                                "children", "parent", "template",  "overrides"};
// This catches a missing or extra name but not two names in the wrong order.
static_assert(std::size(kObjectKeyNames) == static_cast<std::size_t>(ObjectKey::Count));

int BuiltInObjectKey(std::string_view key) {
  // Length and first letter rule out almost every other name before the
  // text is compared.
  if (key.empty()) return -1;
  for (std::size_t i = 0; i < std::size(kObjectKeyNames); ++i) {
    const std::string_view name = kObjectKeyNames[i];
    if (name.size() == key.size() && name[0] == key[0] && name == key) return static_cast<int>(i);
  }
  return -1;
}

// One entry's values sorted by key; a null in `builtIn` means that the key is absent. The pointers
// lead into the document, which must outlive them.
struct ObjectKeys {
  std::array<const eng::JsonValue*, static_cast<std::size_t>(ObjectKey::Count)> builtIn{};
  std::vector<std::pair<const std::string*, const eng::JsonValue*>> others;
};

bool ReadVec3(const JsonValue& j, Vec3& out) { return json::Codec<Vec3>::Read(j, out); }

}  // namespace

// Sets only the parts that are given, so a template instance keeps its own values for the others.
// A bad key or value is reported and the remaining keys are still applied.
void SceneBuilder::ApplyTransform(GameObject& go, const JsonValue& t, const std::string& id) {
  if (!t.is_object()) {
    ObjectError(id, "'transform' must be an object");
    return;
  }
  Transform* tr = go.transform();
  // Error takes no id, so the object it reports on is noted here first.
  object_ = id;
  for (auto it = t.begin(); it != t.end(); ++it) {
    Vec3 v;
    const std::string& key = it.key();
    // The field path is only read by an error message.
    if (!ReadVec3(it.value(), v)) {
      fieldPath = "transform." + key;
      Error("expects three numbers");
      continue;
    }
    const std::string_view k = key;
    if (k == "p") {
      tr->set_localPosition(v);
    } else if (k == "r") {
      // Rotations are written as three Euler angles and stored as a quaternion.
      tr->set_localRotation(Quat::Euler(v));
    } else if (k == "s") {
      tr->set_localScale(v);
    } else {
      fieldPath = "transform." + key;
      Error("is not a transform key (p, r, s)");
    }
  }
  fieldPath.clear();
}

// Returns nullptr when the entry is no object or its template cannot be used. Other errors are
// reported and the object is still returned.
GameObject* SceneBuilder::Build(const JsonValue& o, GameObject* parent) {
  if (!o.is_object()) {
    ObjectError("?", "an object entry must be a JSON object");
    return nullptr;
  }
  // One walk over the entry's keys: the built-in ones are noted, the others
  // (handled by registered key handlers) kept in file order.
  ObjectKeys keys;
  for (auto it = o.begin(); it != o.end(); ++it) {
    const int k = BuiltInObjectKey(it.key());
    if (k >= 0)
      keys.builtIn[k] = &it.value();
    else
      keys.others.emplace_back(&it.key(), &it.value());
  }
  auto key = [&](ObjectKey k) { return keys.builtIn[static_cast<int>(k)]; };
  const JsonValue* idValue = key(ObjectKey::Id);
  const JsonValue* nameValue = key(ObjectKey::Name);
  const bool hasName = nameValue && nameValue->is_string();
  // An entry without a string id is numbered: the first becomes "#1", the next "#2". That id is
  // also its name when none is given.
  std::string id =
      idValue && idValue->is_string() ? idValue->get_ref<const std::string&>() : "#" + std::to_string(++anonymous_);
  // A duplicate is reported but still built, and from then on the id leads to the later object.
  if (ids_.count(id)) ObjectError(id, "duplicate id");
  GameObject* go;
  if (const JsonValue* tpl = key(ObjectKey::Template)) {
    go = BuildTemplateInstance(*tpl, key(ObjectKey::Overrides), id, parent);
    if (!go) return nullptr;
    // Without a name in the entry, the instance keeps the name of the template's root.
    if (hasName) go->set_name(nameValue->get_ref<const std::string&>());
  } else {
    go = new GameObject(hasName ? nameValue->get_ref<const std::string&>() : id);
    if (parent) go->transform()->SetParent(parent->transform(), false);
  }
  ids_[id] = go;
  object_ = id;
  fieldPath.clear();
  if (const JsonValue* tag = key(ObjectKey::Tag)) {
    if (tag->is_string())
      go->set_tag(tag->get_ref<const std::string&>());
    else
      ObjectError(id, "'tag' must be a string");
  }
  if (const JsonValue* l = key(ObjectKey::Layer)) {
    // A number must lie in 0..31, so 40 falls through to the error. A string is looked up within
    // the condition, and -1 for an undeclared name falls through as well.
    int named = -1;
    if (l->is_number_integer() && l->get<int>() >= 0 && l->get<int>() < 32)
      go->set_layer(l->get<int>());
    else if (l->is_string() && (named = Layers::NameToLayer(l->get_ref<const std::string&>())) >= 0)
      go->set_layer(named);
    else
      ObjectError(id, "'layer' must be 0..31 or a declared layer name");
  }
  if (const JsonValue* active = key(ObjectKey::Active)) {
    if (active->is_boolean())
      go->SetActive(active->get<bool>());
    else
      ObjectError(id, "'active' must be true or false");
  }
  // Registered handlers run before the entry's transform, components and children are applied, so
  // they cannot count on those.
  for (const auto& [k, value] : keys.others) {
    auto h = KeyHandlers().find(*k);
    if (h == KeyHandlers().end()) {
      ObjectError(id, "unknown object key '" + *k + "'");
      continue;
    }
    object_ = id;
    fieldPath = *k;
    h->second(*go, *value, *this);
    fieldPath.clear();
  }
  if (const JsonValue* t = key(ObjectKey::Transform)) ApplyTransform(*go, *t, id);
  // The parent may come later in the file, so just its id is noted here for LinkParents.
  if (const JsonValue* p = key(ObjectKey::Parent)) {
    if (p->is_string())
      parentLinks_.push_back({go, p->get_ref<const std::string&>()});
    else
      ObjectError(id, "'parent' must be an id");
  }
  if (const JsonValue* comps = key(ObjectKey::Components)) {
    if (!comps->is_array())
      ObjectError(id, "'components' must be an array");
    else
      // References into the document are kept until fields are assigned, so
      // the loop walks the document itself, never a copy.
      for (const JsonValue& c : *comps) AddComponent(*go, c, id);
  }
  // The result of each child is ignored: one that fails has reported its error, and its siblings
  // are still built.
  if (const JsonValue* kids = key(ObjectKey::Children)) {
    if (!kids->is_array()) ObjectError(id, "'children' must be an array");
    if (kids->is_array())
      for (const JsonValue& k : *kids) Build(k, go);
  }
  return go;
}

// Nothing is attached until the type is known and can be created. Errors found after that leave
// the component on the object.
void SceneBuilder::AddComponent(GameObject& go, const JsonValue& c, const std::string& id) {
  const JsonValue* type = nullptr;
  const JsonValue* enabled = nullptr;
  const JsonValue* fields = nullptr;
  std::vector<const std::string*> unknown;
  // The keys are gathered first because "type" need not come before the others. An entry that is
  // no object leaves `type` null and gets the error below.
  if (c.is_object()) {
    for (auto k = c.begin(); k != c.end(); ++k) {
      const std::string& name = k.key();
      const std::string_view n = name;
      if (n == "type")
        type = &k.value();
      else if (n == "enabled")
        enabled = &k.value();
      else if (n == "fields")
        fields = &k.value();
      else
        unknown.push_back(&name);
    }
  }
  if (!type || !type->is_string()) {
    ObjectError(id, "a component needs a \"type\"");
    return;
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(typeName);
  if (!info || !info->IsComponent()) {
    ObjectError(id, "unknown component type '" + typeName + "'");
    return;
  }
  if (!info->factory) {
    ObjectError(id, "component type '" + typeName + "' cannot be created (abstract)");
    return;
  }
  // A component type's factory makes a component.
  std::unique_ptr<Component> made(static_cast<Component*>(info->factory().release()));
  if (!made) return;
  // The raw pointer is taken before ownership moves to the object.
  Component* comp = made.get();
  go.AttachComponent(std::move(made));
  if (enabled) {
    if (Behaviour* b = comp->AsBehaviour(); b && enabled->is_boolean())
      b->set_enabled(enabled->get<bool>());
    else
      ObjectError(id, "'enabled' applies to behaviours and must be true or false");
  }
  for (const std::string* k : unknown) ObjectError(id, "unknown component key '" + *k + "' on " + typeName);
  // Fields are queued and not assigned here, as they may refer to objects that are not built yet.
  // The queue keeps a pointer into the document, which must therefore stay alive and unchanged
  // until then.
  if (fields) {
    if (fields->is_object())
      pending_.push_back({comp, info, fields, id});
    else
      ObjectError(id, "'fields' of " + typeName + " must be an object");
  }
}

// Clones the template's hierarchy and keeps a record of the instance. The overrides are just
// stored with it, next to the clone map that leads from the template's objects to their copies.
GameObject* SceneBuilder::BuildTemplateInstance(const JsonValue& templatePath, const JsonValue* overrides,
                                                const std::string& id, GameObject* parent) {
  if (!templatePath.is_string()) {
    ObjectError(id, "'template' must be a path");
    return nullptr;
  }
  const std::string& path = templatePath.get_ref<const std::string&>();
  std::vector<std::string> loadErrors;
  auto* tpl = dynamic_cast<Template*>(AssetDatabase::Get().Load(path, &loadErrors));
  // Load errors are passed on even when a template comes back.
  for (auto& e : loadErrors) errors_.push_back(e);
  // This test must come before the one for a root: a template in progress has none yet and would
  // be reported as not found.
  if (tpl && TemplateObjectsInProgress().count(tpl)) {
    // The database hands out the template being built, root still unmade.
    ObjectError(id, "template '" + path + "' contains itself");
    return nullptr;
  }
  if (!tpl || !tpl->root()) {
    ObjectError(id, "template '" + path + "' not found");
    return nullptr;
  }
  auto inst = std::make_unique<Instance>();
  inst->id = id;
  inst->tpl = tpl;
  inst->root = CloneHierarchy(tpl->root(), inst->map);
  inst->overrides = overrides;
  if (parent) inst->root->transform()->SetParent(parent->transform(), false);
  GameObject* root = inst->root;
  // The instance lives on the heap, so this pointer stays valid when instances_ grows and moves
  // its elements.
  instanceById_[id] = inst.get();
  instances_.push_back(std::move(inst));
  return root;
}

// Attaches objects that name their parent by id. After an error the child stays where Build put
// it.
void SceneBuilder::LinkParents() {
  for (auto& [child, parentId] : parentLinks_) {
    auto it = ids_.find(parentId);
    if (it == ids_.end()) {
      ObjectError(child->name(), "parent '" + parentId + "' not found");
      continue;
    }
    Transform* p = it->second->transform();
    // If A names B and B names A, the first link puts A under B. For the second, A is already a
    // child of B, so it is refused and B stays where it is.
    if (p->IsChildOf(child->transform())) {
      ObjectError(child->name(), "parent '" + parentId + "' would make a cycle");
      continue;
    }
    // The transform in the file is local, so it is kept as it is and now counts relative to the
    // new parent.
    child->transform()->SetParent(p, false);
  }
}

}  // namespace eng::detail
