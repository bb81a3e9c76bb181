/*
 * Writes JSON values into components that already exist and turns reference specs into object
 * pointers. AssignFields queues the template overrides, then hands each JSON member to its field's
 * loader with the builder as context; a loader that meets a reference comes back through
 * ResolveReference, which asks either the id table or the asset database. Objects, ids and parent
 * links must be complete before AssignFields runs, because a reference may name an object further
 * down the file or a child by path. Mistakes are added to the shared error list and work goes on,
 * so one pass can report several.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/storage/json/Json.h"

namespace eng::detail {

void SceneBuilder::AssignFields() {
  // Overrides of template instances become pending field sets first, so they
  // are assigned in file order with the rest.
  for (auto& inst : instances_) {
    if (!inst->overrides) continue;
    // Checked before the loop because it.key() throws when the value iterated is not an object.
    if (!inst->overrides->is_object()) {
      ObjectError(inst->id, "'overrides' must be an object");
      continue;
    }
    for (auto it = inst->overrides->begin(); it != inst->overrides->end(); ++it) {
      const std::string& key = it.key();
      // A key "bulb#Light" gives the id "bulb" and the type "Light". Without '#', substr(0, npos)
      // takes the whole key as the id and the type name stays empty.
      auto hash = key.find('#');
      std::string innerId = key.substr(0, hash);
      std::string typeName = hash == std::string::npos ? "" : key.substr(hash + 1);
      GameObject* inner = inst->tpl->ObjectById(innerId);
      // ObjectById finds the template's own object; the clone map leads from it to this instance's
      // copy, so the override never writes to the template.
      Object* copy = inner ? inst->map.Find(inner) : nullptr;
      const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(typeName);
      if (!copy || !info || !it.value().is_object()) {
        ObjectError(inst->id, "override '" + key + "' names no object and component type of the template");
        continue;
      }
      auto* target = static_cast<GameObject*>(copy);
      Component* comp = nullptr;
      // The first component whose type is, or derives from, the named one wins, so an override may
      // name a base type.
      for (const auto& c : target->components())
        if (c->type() && c->type()->IsA(info)) {
          comp = c.get();
          break;
        }
      if (!comp) {
        ObjectError(inst->id, "override '" + key + "': the object has no " + typeName);
        continue;
      }
      // The component's own type is queued, not the named one, so fields of a derived type are
      // found too. The value is held by pointer into the document, which must outlive the
      // assignment. Errors will name the object as "instance/inner".
      pending_.push_back({comp, comp->type(), &it.value(), inst->id + "/" + innerId});
    }
  }
  for (const auto& p : pending_) {
    const reflect::TypeInfo* info = p.type;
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
  // Otherwise a later error would still name the last field assigned.
  fieldPath.clear();
}

Object* SceneBuilder::ResolveObjectRef(std::string_view text) {
  // For "door/handle#Collider[1]" the base is "door/handle", the type "Collider" and the index 1;
  // the base then splits into the id "door" and the path "handle". Type, index and path are
  // optional.
  std::string_view base = text, type;
  int index = 0;
  if (auto hash = text.find('#'); hash != std::string_view::npos) {
    base = text.substr(0, hash);
    type = text.substr(hash + 1);
    if (auto br = type.find('['); br != std::string_view::npos) {
      try {
        // stoi stops at the first character after the digits, so "1]" gives 1. It throws when
        // there is no number or it overflows, and that ends in the same error as a negative index.
        index = std::stoi(std::string(type.substr(br + 1)));
      } catch (...) {
        index = -1;
      }
      type = type.substr(0, br);
      if (index < 0) {
        Error("bad component index in reference '" + std::string(text) + "'");
        return nullptr;
      }
    }
  }
  std::string_view id = base, path;
  if (auto slash = base.find('/'); slash != std::string_view::npos) {
    id = base.substr(0, slash);
    path = base.substr(slash + 1);
  }
  auto it = ids_.find(id);
  if (it == ids_.end()) {
    Error("unresolved reference '" + std::string(text) + "'");
    return nullptr;
  }
  GameObject* go = it->second;
  if (!path.empty()) {
    Transform* t = go->transform()->Find(path);
    if (!t) {
      Error("unresolved reference '" + std::string(text) + "': no child '" + std::string(path) + "'");
      return nullptr;
    }
    go = t->gameObject();
  }
  if (type.empty()) return go;
  const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(type);
  if (!info) {
    Error("unknown component type '" + std::string(type) + "' in reference '" + std::string(text) + "'");
    return nullptr;
  }
  int seen = 0;
  // seen grows only on a component of the right type, since && skips the rest otherwise. With
  // index 1 the first match compares 0 and is passed over, the second compares 1 and is returned.
  for (const auto& c : go->components())
    if (c->type() && c->type()->IsA(info) && seen++ == index) return c.get();
  if (type == "Transform" && index == 0) return go->transform();
  Error("unresolved reference '" + std::string(text) + "': no " + std::string(type) + " there");
  return nullptr;
}

Asset* SceneBuilder::LoadReferencedAsset(std::string_view path, std::string_view named) {
  std::vector<std::string> loadErrors;
  Asset* a = AssetDatabase::Get().Load(path, &loadErrors);
  // Passed on as they are, without this object's prefix, since they come from the load of another
  // asset.
  for (auto& e : loadErrors) errors_.push_back(std::move(e));
  if (!a) Error("missing asset '" + std::string(named) + "'");
  return a;
}

Object* SceneBuilder::ResolveReference(const JsonValue& spec) {
  if (spec.is_object() && spec.size() == 1) {
    auto it = spec.begin();
    if (it.value().is_string()) {
      const std::string& value = it.value().get_ref<const std::string&>();
      const std::string_view key = it.key();
      if (key == "ref") return ResolveObjectRef(value);
      if (key == "asset") return LoadReferencedAsset(value, value);
      if (key == "template") {
        // rfind with position 0 tests only the start of the string. "lamp" becomes
        // "templates/lamp", while the error still quotes "lamp" as the file wrote it.
        if (value.rfind("templates/", 0) == 0) return LoadReferencedAsset(value, value);
        // The reused buffer keeps its capacity; the path is copied only when
        // the asset was never asked for under it.
        assetPath_.assign("templates/").append(value);
        return LoadReferencedAsset(assetPath_, value);
      }
    }
  }
  Error("a reference is {\"ref\": id}, {\"asset\": path}, {\"template\": path} or null");
  return nullptr;
}

}  // namespace eng::detail
