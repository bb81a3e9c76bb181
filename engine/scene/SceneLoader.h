#pragma once
// Builds objects from scene and template files (see data/README.md for the
// format). Loading happens in steps: every object and component is created,
// then fields are assigned and references resolved in file order, then the
// lifecycle runs (Awake/OnEnable in file order, depth first).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"

namespace eng {

class GameObject;
class LoadContext;
class Object;
class Template;

struct LoadResult {
  bool ok = false;
  int sceneId = 0;
  std::vector<GameObject*> roots;
  std::vector<std::string> errors;  // each names file, object and field
};

class SceneLoader {
 public:
  // Loads a scene into a new scene record and makes it live and active.
  static LoadResult LoadScene(const eng::JsonValue& doc, const std::string& fileName, const std::string& scenePath,
                              int buildIndex);
  // Builds a template's hierarchy (detached, never live).
  static bool BuildTemplate(Template& tpl, const eng::JsonValue& doc, const std::string& fileName,
                            std::vector<std::string>& errors);
  // Fills a data asset's fields from {"type": ..., "fields": {...}}. With
  // `besideType`, `fields` is the asset's own object (media placeholders
  // write their values beside "type" and "name", which are then skipped).
  static bool FillAsset(Object& asset, const eng::JsonValue& fields, const std::string& fileName,
                        std::vector<std::string>& errors, bool besideType = false);

  // Object keys beyond the built-in ones (the UI adds "rect"). The handler
  // runs while the object is built, before its components are created.
  using ObjectKeyHandler = bool (*)(GameObject& go, const eng::JsonValue& value, LoadContext& ctx);
  static bool RegisterObjectKey(std::string key, ObjectKeyHandler handler);
};

}  // namespace eng
