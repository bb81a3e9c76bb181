/*
 * Turns parsed scene, template and data asset documents into objects or filled assets. Scenes and
 * templates share one sequence, Build, LinkParents, AssignFields, run by a SceneBuilder inside a
 * build scope; a scene then gets a scene record and its lifecycle, while a template keeps its root
 * and id table. Data assets go through a context of their own that resolves only assets and
 * templates. Problems are collected as text instead of stopping the load, and success requires
 * that none were added.
 */
#include "engine/scene/SceneLoader.h"

#include <set>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/storage/json/Json.h"

namespace eng {

namespace {

// Template files being built right now, to stop a template that contains
// itself.
std::set<std::string>& TemplatesInProgress() {
  // One set shared by nested BuildTemplate calls, which is how an inner build sees the files still
  // open further out.
  static std::set<std::string> inProgress;
  return inProgress;
}

// Load context for the fields of one data asset. It holds the caller's error list by reference, so
// that list must outlive it.
class AssetContext final : public LoadContext {
 public:
  AssetContext(std::string file, std::string name, std::vector<std::string>& errors)
      : file_(std::move(file)), name_(std::move(name)), errors_(errors) {}
  Object* ResolveReference(const JsonValue& spec) override {
    if (spec.is_object() && spec.size() == 1 && spec.begin().value().is_string()) {
      const std::string key = spec.begin().key();
      std::string value = spec.begin().value().get<std::string>();
      if (key == "asset" || key == "template") {
        // "lamp" becomes "templates/lamp"; a value that already has the prefix stays as it is.
        if (key == "template" && value.rfind("templates/", 0) != 0) value = "templates/" + value;
        std::vector<std::string> loadErrors;
        Asset* a = AssetDatabase::Get().Load(value, &loadErrors);
        // The load's own errors go first, so the cause stands before the "missing asset" line.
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

bool SceneLoader::RegisterObjectKey(std::string key, ObjectKeyHandler handler) {
  // Registering a key a second time replaces its earlier handler.
  detail::KeyHandlers()[std::move(key)] = handler;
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
    // The block ends the scope and destroys the builder before the scene record is made and any
    // object goes live.
    Runtime::BuildScope scope;
    detail::SceneBuilder b(fileName, result.errors);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
      b.ObjectError("-", "a scene file is an object with an \"objects\" array");
    } else {
      if (doc.contains("layers")) Layers::Declare(doc["layers"], result.errors, fileName);
      for (const JsonValue& o : doc["objects"])
        if (GameObject* go = b.Build(o, nullptr)) roots.push_back(go);
      // Linking waits until all objects are built, so a parent may stand further down the file;
      // fields come last because their references can follow child paths.
      b.LinkParents();
      b.AssignFields();
    }
  }
  // Reached even after errors: a faulty file still yields an active scene with whatever could be
  // built, and only result.ok tells the difference.
  int sceneId = rt.CreateScene(sceneName, fileName, buildIndex);
  rt.FindScene(sceneId)->loaded = true;
  rt.SetActiveScene(sceneId);
  result.sceneId = sceneId;
  for (const auto& e : result.errors) Debug::LogError(e);
  // LinkParents may have put a top-level entry under another one. If the file lists A and B and B
  // was linked below A, only A is a root here.
  for (GameObject* r : roots)
    if (!r->transform()->parent()) result.roots.push_back(r);
  // Handles rather than pointers, because code run by one root's activation may destroy a later
  // root; each is resolved again just before use and skipped when that gives null.
  std::vector<Handle> handles;
  for (GameObject* r : result.roots) handles.push_back(r->handle());
  // Every object of the scene exists before the first Awake, so lookups in
  // Awake find objects further down the file.
  for (Handle h : handles)
    if (auto* go = static_cast<GameObject*>(detail::Resolve(h))) rt.MarkLive(go, sceneId);
  // An inactive root is live by now but is not activated.
  for (Handle h : handles)
    if (auto* go = static_cast<GameObject*>(detail::Resolve(h)); go && go->activeInHierarchy()) rt.ActivateSubtree(go);
  result.ok = result.errors.empty();
  return result;
}

bool SceneLoader::BuildTemplate(Template& tpl, const JsonValue& doc, const std::string& fileName,
                                std::vector<std::string>& errors) {
  // Also catches longer loops: while A builds B and B asks for A again, A is still in the set.
  // Returning before the insert leaves the outer build's entry in place.
  if (TemplatesInProgress().count(fileName)) {
    errors.push_back(fileName + ": the template contains itself");
    return false;
  }
  TemplatesInProgress().insert(fileName);
  detail::TemplateObjectsInProgress().insert(&tpl);
  // The caller's list may already hold messages, so only growth counts as failure: 2 before and 3
  // after means false.
  std::size_t before = errors.size();
  {
    Runtime::BuildScope scope;
    detail::SceneBuilder b(fileName, errors);
    if (!doc.is_object() || !doc.contains("root")) {
      b.ObjectError("-", "a template file is an object with a \"root\" object");
    } else {
      tpl.root_ = b.Build(doc["root"], nullptr);
      b.LinkParents();
      b.AssignFields();
      tpl.ids_.reserve(tpl.ids_.size() + b.ids().size());
      // Copied out because the builder and its id table end with this block.
      for (const auto& [id, go] : b.ids()) tpl.ids_[id] = go;
    }
  }
  // Both entries must go once the build is over, or a later build of the same file would be
  // refused as containing itself.
  TemplatesInProgress().erase(fileName);
  detail::TemplateObjectsInProgress().erase(&tpl);
  return errors.size() == before && tpl.root_;
}

bool SceneLoader::FillAsset(Object& asset, const JsonValue& fields, const std::string& fileName,
                            std::vector<std::string>& errors, bool besideType) {
  std::size_t before = errors.size();
  const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Of(asset);
  AssetContext ctx(fileName, asset.name(), errors);
  // Must come before the loop, as it.key() throws on anything but an object.
  if (!fields.is_object()) {
    ctx.Error("'fields' must be an object");
    return false;
  }
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (besideType && (std::string_view(it.key()) == "type" || std::string_view(it.key()) == "name")) continue;
    ctx.fieldPath = it.key();
    // An asset whose type is not registered has no info, so each of its fields is reported as
    // unknown.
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
