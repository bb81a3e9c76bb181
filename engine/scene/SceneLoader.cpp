#include "engine/scene/SceneLoader.h"

#include <functional>
#include <map>
#include <set>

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

const std::set<std::string>& BuiltInObjectKeys() {
  static const std::set<std::string> keys{"id",        "name",       "tag",      "layer",  "active",   "static",
                                          "transform", "components", "children", "parent", "template", "overrides"};
  return keys;
}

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
  const std::map<std::string, GameObject*>& ids() const { return ids_; }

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

  GameObject* BuildTemplateInstance(const JsonValue& o, const std::string& id, GameObject* parent);
  void ApplyTransform(GameObject& go, const JsonValue& t, const std::string& id);
  Object* ResolveObjectRef(const std::string& text);

  std::string file_;
  std::vector<std::string>& errors_;
  std::string object_;
  std::map<std::string, GameObject*> ids_;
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
  for (auto it = t.begin(); it != t.end(); ++it) {
    Vec3 v;
    object_ = id;
    fieldPath = "transform." + it.key();
    if (!ReadVec3(it.value(), v)) {
      Error("expects three numbers");
      continue;
    }
    if (it.key() == "p")
      tr->set_localPosition(v);
    else if (it.key() == "r")
      tr->set_localRotation(Quat::Euler(v));
    else if (it.key() == "s")
      tr->set_localScale(v);
    else
      Error("is not a transform key (p, r, s)");
  }
  fieldPath.clear();
}

GameObject* Builder::Build(const JsonValue& o, GameObject* parent) {
  if (!o.is_object()) {
    ObjectError("?", "an object entry must be a JSON object");
    return nullptr;
  }
  std::string id =
      o.contains("id") && o["id"].is_string() ? o["id"].get<std::string>() : "#" + std::to_string(++anonymous_);
  if (ids_.count(id)) ObjectError(id, "duplicate id");
  GameObject* go;
  if (o.contains("template")) {
    go = BuildTemplateInstance(o, id, parent);
    if (!go) return nullptr;
  } else {
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : id;
    go = new GameObject(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
  }
  ids_[id] = go;
  object_ = id;
  fieldPath.clear();
  if (o.contains("name") && o["name"].is_string()) go->set_name(o["name"].get<std::string>());
  if (o.contains("tag")) {
    if (o["tag"].is_string())
      go->set_tag(o["tag"].get<std::string>());
    else
      ObjectError(id, "'tag' must be a string");
  }
  if (o.contains("layer")) {
    const JsonValue& l = o["layer"];
    if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32)
      go->set_layer(l.get<int>());
    else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0)
      go->set_layer(Layers::NameToLayer(l.get<std::string>()));
    else
      ObjectError(id, "'layer' must be 0..31 or a declared layer name");
  }
  if (o.contains("active")) {
    if (o["active"].is_boolean())
      go->SetActive(o["active"].get<bool>());
    else
      ObjectError(id, "'active' must be true or false");
  }
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (BuiltInObjectKeys().count(it.key())) continue;
    auto h = KeyHandlers().find(it.key());
    if (h == KeyHandlers().end()) {
      ObjectError(id, "unknown object key '" + it.key() + "'");
      continue;
    }
    object_ = id;
    fieldPath = it.key();
    h->second(*go, it.value(), *this);
    fieldPath.clear();
  }
  if (o.contains("transform")) ApplyTransform(*go, o["transform"], id);
  if (o.contains("parent")) {
    if (o["parent"].is_string())
      parentLinks_.push_back({go, o["parent"].get<std::string>()});
    else
      ObjectError(id, "'parent' must be an id");
  }
  if (o.contains("components")) {
    const JsonValue& comps = o["components"];
    if (!comps.is_array()) ObjectError(id, "'components' must be an array");
    static const JsonValue kNone = JsonValue::array();
    // References into the document are kept until fields are assigned, so the
    // loop must walk the document itself, never a copy.
    for (const JsonValue& c : comps.is_array() ? comps : kNone) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ObjectError(id, "a component needs a \"type\"");
        continue;
      }
      std::string typeName = c["type"].get<std::string>();
      const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(typeName);
      if (!info || !info->IsComponent()) {
        ObjectError(id, "unknown component type '" + typeName + "'");
        continue;
      }
      if (!info->factory) {
        ObjectError(id, "component type '" + typeName + "' cannot be created (abstract)");
        continue;
      }
      std::unique_ptr<Object> made(info->factory());
      auto* comp = dynamic_cast<Component*>(made.get());
      if (!comp) continue;
      made.release();
      go->AttachComponent(std::unique_ptr<Component>(comp));
      if (c.contains("enabled")) {
        if (auto* b = dynamic_cast<Behaviour*>(comp); b && c["enabled"].is_boolean())
          b->set_enabled(c["enabled"].get<bool>());
        else
          ObjectError(id, "'enabled' applies to behaviours and must be true or false");
      }
      for (auto k = c.begin(); k != c.end(); ++k)
        if (k.key() != "type" && k.key() != "enabled" && k.key() != "fields")
          ObjectError(id, "unknown component key '" + k.key() + "' on " + typeName);
      if (c.contains("fields")) {
        if (c["fields"].is_object())
          pending_.push_back({comp, &c["fields"], id});
        else
          ObjectError(id, "'fields' of " + typeName + " must be an object");
      }
    }
  }
  if (o.contains("children")) {
    const JsonValue& kids = o["children"];
    if (!kids.is_array()) ObjectError(id, "'children' must be an array");
    if (kids.is_array())
      for (const JsonValue& k : kids) Build(k, go);
  }
  return go;
}

GameObject* Builder::BuildTemplateInstance(const JsonValue& o, const std::string& id, GameObject* parent) {
  if (!o["template"].is_string()) {
    ObjectError(id, "'template' must be a path");
    return nullptr;
  }
  std::string path = o["template"].get<std::string>();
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
  inst->overrides = o.contains("overrides") ? &o["overrides"] : nullptr;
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
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      object_ = p.object;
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
