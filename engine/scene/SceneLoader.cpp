#include "engine/scene/SceneLoader.h"

#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Clone.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Template.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/MathCodecs.h"

namespace eng {

using JsonValue = nlohmann::json;

namespace {

std::map<std::string, SceneLoader::ObjectKeyHandler>& KeyHandlers() {
  static std::map<std::string, SceneLoader::ObjectKeyHandler> handlers;
  return handlers;
}

// The object keys the builder reads itself; any other key goes to a handler
// registered with SceneLoader::RegisterObjectKey.
enum class ObjectKey {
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
static_assert(std::size(kObjectKeyNames) == static_cast<std::size_t>(ObjectKey::Count));

int BuiltInObjectKey(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kObjectKeyNames); ++i)
    if (kObjectKeyNames[i] == key) return static_cast<int>(i);
  return -1;
}

struct ObjectKeys {
  std::array<const nlohmann::json*, static_cast<std::size_t>(ObjectKey::Count)> builtIn{};
  std::vector<std::pair<const std::string*, const nlohmann::json*>> others;
};

// Templates being built right now, to stop a template that contains itself.
std::set<std::string>& TemplatesInProgress() {
  static std::set<std::string> inProgress;
  return inProgress;
}
std::set<const Template*>& TemplateObjectsInProgress() {
  static std::set<const Template*> inProgress;
  return inProgress;
}

class Builder final : public LoadContext {
 public:
  Builder(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  GameObject* Build(const JsonValue& o, GameObject* parent);
  void LinkParents();
  void AssignFields();
  const std::unordered_map<std::string, GameObject*>& ids() const { return ids_; }

  Object* ResolveReference(const JsonValue& spec) override;
  void Error(std::string_view message) override {
    std::string text = file_ + ": object '" + object_ + "'";
    if (!fieldPath.empty()) text += ", field '" + fieldPath + "'";
    text += ": ";
    text += message;
    errors_.push_back(std::move(text));
  }
  void ObjectError(const std::string& object, std::string_view message) {
    object_ = object;
    fieldPath.clear();
    Error(message);
  }

 private:
  struct PendingFields {
    Component* component;
    const JsonValue* fields;
    std::string object;
  };
  struct Instance {
    std::string id;
    Template* tpl;
    GameObject* root;
    CloneMap map;
    const JsonValue* overrides;
  };

  GameObject* BuildTemplateInstance(const JsonValue& templatePath, const JsonValue* overrides, const std::string& id,
                                    GameObject* parent);
  void AddComponent(GameObject& go, const JsonValue& c, const std::string& id);
  void ApplyTransform(GameObject& go, const JsonValue& t, const std::string& id);
  Object* ResolveObjectRef(const std::string& text);

  std::string file_;
  std::vector<std::string>& errors_;
  std::string object_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, std::string>> parentLinks_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::map<std::string, Instance*> instanceById_;
  int anonymous_ = 0;
};

bool ReadVec3(const JsonValue& j, Vec3& out) { return json::Codec<Vec3>::Read(j, out); }

void Builder::ApplyTransform(GameObject& go, const JsonValue& t, const std::string& id) {
  if (!t.is_object()) {
    ObjectError(id, "'transform' must be an object");
    return;
  }
  Transform* tr = go.transform();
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
    if (key == "p") {
      tr->set_localPosition(v);
    } else if (key == "r") {
      tr->set_localRotation(Quat::Euler(v));
    } else if (key == "s") {
      tr->set_localScale(v);
    } else {
      fieldPath = "transform." + key;
      Error("is not a transform key (p, r, s)");
    }
  }
  fieldPath.clear();
}

GameObject* Builder::Build(const JsonValue& o, GameObject* parent) {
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
  std::string id =
      idValue && idValue->is_string() ? idValue->get_ref<const std::string&>() : "#" + std::to_string(++anonymous_);
  if (ids_.count(id)) ObjectError(id, "duplicate id");
  GameObject* go;
  if (const JsonValue* tpl = key(ObjectKey::Template)) {
    go = BuildTemplateInstance(*tpl, key(ObjectKey::Overrides), id, parent);
    if (!go) return nullptr;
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
  if (const JsonValue* kids = key(ObjectKey::Children)) {
    if (!kids->is_array()) ObjectError(id, "'children' must be an array");
    if (kids->is_array())
      for (const JsonValue& k : *kids) Build(k, go);
  }
  return go;
}

void Builder::AddComponent(GameObject& go, const JsonValue& c, const std::string& id) {
  const JsonValue* type = nullptr;
  const JsonValue* enabled = nullptr;
  const JsonValue* fields = nullptr;
  std::vector<const std::string*> unknown;
  if (c.is_object()) {
    for (auto k = c.begin(); k != c.end(); ++k) {
      const std::string& name = k.key();
      if (name == "type")
        type = &k.value();
      else if (name == "enabled")
        enabled = &k.value();
      else if (name == "fields")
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
  std::unique_ptr<Object> made(info->factory());
  auto* comp = dynamic_cast<Component*>(made.get());
  if (!comp) return;
  made.release();
  go.AttachComponent(std::unique_ptr<Component>(comp));
  if (enabled) {
    if (Behaviour* b = comp->AsBehaviour(); b && enabled->is_boolean())
      b->set_enabled(enabled->get<bool>());
    else
      ObjectError(id, "'enabled' applies to behaviours and must be true or false");
  }
  for (const std::string* k : unknown) ObjectError(id, "unknown component key '" + *k + "' on " + typeName);
  if (fields) {
    if (fields->is_object())
      pending_.push_back({comp, fields, id});
    else
      ObjectError(id, "'fields' of " + typeName + " must be an object");
  }
}

GameObject* Builder::BuildTemplateInstance(const JsonValue& templatePath, const JsonValue* overrides,
                                           const std::string& id, GameObject* parent) {
  if (!templatePath.is_string()) {
    ObjectError(id, "'template' must be a path");
    return nullptr;
  }
  const std::string& path = templatePath.get_ref<const std::string&>();
  std::vector<std::string> loadErrors;
  auto* tpl = dynamic_cast<Template*>(AssetDatabase::Get().Load(path, &loadErrors));
  for (auto& e : loadErrors) errors_.push_back(e);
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
  instanceById_[id] = inst.get();
  instances_.push_back(std::move(inst));
  return root;
}

void Builder::LinkParents() {
  for (auto& [child, parentId] : parentLinks_) {
    auto it = ids_.find(parentId);
    if (it == ids_.end()) {
      ObjectError(child->name(), "parent '" + parentId + "' not found");
      continue;
    }
    Transform* p = it->second->transform();
    if (p->IsChildOf(child->transform())) {
      ObjectError(child->name(), "parent '" + parentId + "' would make a cycle");
      continue;
    }
    child->transform()->SetParent(p, false);
  }
}

void Builder::AssignFields() {
  // Overrides of template instances become pending field sets first, so they
  // are assigned in file order with the rest.
  for (auto& inst : instances_) {
    if (!inst->overrides) continue;
    if (!inst->overrides->is_object()) {
      ObjectError(inst->id, "'overrides' must be an object");
      continue;
    }
    for (auto it = inst->overrides->begin(); it != inst->overrides->end(); ++it) {
      const std::string& key = it.key();
      auto hash = key.find('#');
      std::string innerId = key.substr(0, hash);
      std::string typeName = hash == std::string::npos ? "" : key.substr(hash + 1);
      GameObject* inner = inst->tpl->ObjectById(innerId);
      auto m = inner ? inst->map.find(inner) : inst->map.end();
      const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(typeName);
      if (m == inst->map.end() || !info || !it.value().is_object()) {
        ObjectError(inst->id, "override '" + key + "' names no object and component type of the template");
        continue;
      }
      auto* target = static_cast<GameObject*>(m->second);
      Component* comp = nullptr;
      for (const auto& c : target->components())
        if (c->type() && c->type()->IsA(info)) {
          comp = c.get();
          break;
        }
      if (!comp) {
        ObjectError(inst->id, "override '" + key + "': the object has no " + typeName);
        continue;
      }
      pending_.push_back({comp, &it.value(), inst->id + "/" + innerId});
    }
  }
  for (const auto& p : pending_) {
    const reflect::TypeInfo* info = p.component->type();
    object_ = p.object;
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      fieldPath = it.key();
      const reflect::FieldInfo* f = info ? info->FindField(it.key()) : nullptr;
      if (!f) {
        Error("unknown field of " + (info ? info->name : std::string("component")));
        continue;
      }
      f->load(p.component, it.value(), *this);
    }
  }
  fieldPath.clear();
}

Object* Builder::ResolveObjectRef(const std::string& text) {
  std::string base = text, type;
  int index = 0;
  if (auto hash = text.find('#'); hash != std::string::npos) {
    base = text.substr(0, hash);
    type = text.substr(hash + 1);
    if (auto br = type.find('['); br != std::string::npos) {
      try {
        index = std::stoi(type.substr(br + 1));
      } catch (...) {
        index = -1;
      }
      type = type.substr(0, br);
      if (index < 0) {
        Error("bad component index in reference '" + text + "'");
        return nullptr;
      }
    }
  }
  std::string id = base, path;
  if (auto slash = base.find('/'); slash != std::string::npos) {
    id = base.substr(0, slash);
    path = base.substr(slash + 1);
  }
  auto it = ids_.find(id);
  if (it == ids_.end()) {
    Error("unresolved reference '" + text + "'");
    return nullptr;
  }
  GameObject* go = it->second;
  if (!path.empty()) {
    Transform* t = go->transform()->Find(path);
    if (!t) {
      Error("unresolved reference '" + text + "': no child '" + path + "'");
      return nullptr;
    }
    go = t->gameObject();
  }
  if (type.empty()) return go;
  const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(type);
  if (!info) {
    Error("unknown component type '" + type + "' in reference '" + text + "'");
    return nullptr;
  }
  int seen = 0;
  for (const auto& c : go->components())
    if (c->type() && c->type()->IsA(info) && seen++ == index) return c.get();
  if (type == "Transform" && index == 0) return go->transform();
  Error("unresolved reference '" + text + "': no " + type + " there");
  return nullptr;
}

Object* Builder::ResolveReference(const JsonValue& spec) {
  if (spec.is_object() && spec.size() == 1) {
    auto it = spec.begin();
    if (it.value().is_string()) {
      std::string value = it.value().get<std::string>();
      if (it.key() == "ref") return ResolveObjectRef(value);
      if (it.key() == "asset" || it.key() == "template") {
        std::string path = it.key() == "template" && value.rfind("templates/", 0) != 0 ? "templates/" + value : value;
        std::vector<std::string> loadErrors;
        Asset* a = AssetDatabase::Get().Load(path, &loadErrors);
        for (auto& e : loadErrors) errors_.push_back(e);
        if (!a) Error("missing asset '" + value + "'");
        return a;
      }
    }
  }
  Error("a reference is {\"ref\": id}, {\"asset\": path}, {\"template\": path} or null");
  return nullptr;
}

}  // namespace

bool SceneLoader::RegisterObjectKey(std::string key, ObjectKeyHandler handler) {
  KeyHandlers()[std::move(key)] = handler;
  return true;
}

LoadResult SceneLoader::LoadScene(const JsonValue& doc, const std::string& fileName, const std::string& scenePath,
                                  int buildIndex) {
  LoadResult result;
  Runtime& rt = Runtime::Get();
  std::string sceneName = doc.is_object() && doc.contains("scene") && doc["scene"].is_string()
                              ? doc["scene"].get<std::string>()
                              : scenePath;
  std::vector<GameObject*> roots;
  {
    Runtime::BuildScope scope;
    Builder b(fileName, result.errors);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
      b.ObjectError("-", "a scene file is an object with an \"objects\" array");
    } else {
      if (doc.contains("layers")) Layers::Declare(doc["layers"], result.errors, fileName);
      for (const JsonValue& o : doc["objects"])
        if (GameObject* go = b.Build(o, nullptr)) roots.push_back(go);
      b.LinkParents();
      b.AssignFields();
    }
  }
  int sceneId = rt.CreateScene(sceneName, fileName, buildIndex);
  rt.FindScene(sceneId)->loaded = true;
  rt.SetActiveScene(sceneId);
  result.sceneId = sceneId;
  for (const auto& e : result.errors) Debug::LogError(e);
  for (GameObject* r : roots)
    if (!r->transform()->parent()) result.roots.push_back(r);
  std::vector<Handle> handles;
  for (GameObject* r : result.roots) handles.push_back(r->handle());
  // Every object of the scene exists before the first Awake, so lookups in
  // Awake find objects further down the file.
  for (Handle h : handles)
    if (auto* go = static_cast<GameObject*>(detail::Resolve(h))) rt.MarkLive(go, sceneId);
  for (Handle h : handles)
    if (auto* go = static_cast<GameObject*>(detail::Resolve(h)); go && go->activeInHierarchy()) rt.ActivateSubtree(go);
  result.ok = result.errors.empty();
  return result;
}

bool SceneLoader::BuildTemplate(Template& tpl, const JsonValue& doc, const std::string& fileName,
                                std::vector<std::string>& errors) {
  if (TemplatesInProgress().count(fileName)) {
    errors.push_back(fileName + ": the template contains itself");
    return false;
  }
  TemplatesInProgress().insert(fileName);
  TemplateObjectsInProgress().insert(&tpl);
  std::size_t before = errors.size();
  {
    Runtime::BuildScope scope;
    Builder b(fileName, errors);
    if (!doc.is_object() || !doc.contains("root")) {
      b.ObjectError("-", "a template file is an object with a \"root\" object");
    } else {
      tpl.root_ = b.Build(doc["root"], nullptr);
      b.LinkParents();
      b.AssignFields();
      for (const auto& [id, go] : b.ids()) tpl.ids_[id] = go;
    }
  }
  TemplatesInProgress().erase(fileName);
  TemplateObjectsInProgress().erase(&tpl);
  return errors.size() == before && tpl.root_;
}

namespace {
class AssetContext final : public LoadContext {
 public:
  AssetContext(std::string file, std::string name, std::vector<std::string>& errors)
      : file_(std::move(file)), name_(std::move(name)), errors_(errors) {}
  Object* ResolveReference(const JsonValue& spec) override {
    if (spec.is_object() && spec.size() == 1 && spec.begin().value().is_string()) {
      const std::string key = spec.begin().key();
      std::string value = spec.begin().value().get<std::string>();
      if (key == "asset" || key == "template") {
        if (key == "template" && value.rfind("templates/", 0) != 0) value = "templates/" + value;
        std::vector<std::string> loadErrors;
        Asset* a = AssetDatabase::Get().Load(value, &loadErrors);
        for (auto& e : loadErrors) errors_.push_back(e);
        if (!a) Error("missing asset '" + value + "'");
        return a;
      }
    }
    Error("a data asset can only refer to assets and templates");
    return nullptr;
  }
  void Error(std::string_view message) override {
    errors_.push_back(file_ + ": asset '" + name_ + "', field '" + fieldPath + "': " + std::string(message));
  }

 private:
  std::string file_, name_;
  std::vector<std::string>& errors_;
};
}  // namespace

bool SceneLoader::FillAsset(Object& asset, const JsonValue& fields, const std::string& fileName,
                            std::vector<std::string>& errors) {
  std::size_t before = errors.size();
  const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Of(asset);
  AssetContext ctx(fileName, asset.name(), errors);
  if (!fields.is_object()) {
    ctx.Error("'fields' must be an object");
    return false;
  }
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    ctx.fieldPath = it.key();
    const reflect::FieldInfo* f = info ? info->FindField(it.key()) : nullptr;
    if (!f) {
      ctx.Error("unknown field of " + (info ? info->name : std::string("asset")));
      continue;
    }
    f->load(&asset, it.value(), ctx);
  }
  return errors.size() == before;
}

}  // namespace eng
