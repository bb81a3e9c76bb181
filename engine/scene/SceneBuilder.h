#pragma once
// The first steps of loading a scene or template file: every object and
// component of the file is created, parents are linked, then fields are
// assigned and references resolved in file order. SceneLoader drives it and
// runs the lifecycle afterwards.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/StringHash.h"
#include "engine/scene/Clone.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

namespace eng {

class Asset;
class Component;
namespace reflect {
struct TypeInfo;
}

namespace detail {

using JsonValue = eng::JsonValue;

// Handlers of the object keys registered with SceneLoader::RegisterObjectKey.
std::map<std::string, SceneLoader::ObjectKeyHandler>& KeyHandlers();
// Template objects being built right now, to stop a template that contains
// itself.
std::set<const Template*>& TemplateObjectsInProgress();

class SceneBuilder final : public LoadContext {
 public:
  SceneBuilder(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  GameObject* Build(const JsonValue& o, GameObject* parent);
  void LinkParents();
  void AssignFields();
  const StringMap<GameObject*>& ids() const { return ids_; }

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
    const reflect::TypeInfo* type;  // the component's registered type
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
  Object* ResolveObjectRef(std::string_view text);
  // Loads an asset or template named by a reference; its load errors go to
  // the file's errors first.
  Asset* LoadReferencedAsset(std::string_view path, std::string_view named);

  std::string file_;
  std::vector<std::string>& errors_;
  std::string object_;
  StringMap<GameObject*> ids_;
  std::string assetPath_;  // reused while references are resolved
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, std::string>> parentLinks_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::map<std::string, Instance*> instanceById_;
  int anonymous_ = 0;
};

}  // namespace detail
}  // namespace eng
