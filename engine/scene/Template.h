#pragma once
// A template (prefab): an object hierarchy kept outside every scene. It never
// runs callbacks; Instantiate copies it into a scene.

#include <map>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StringHash.h"

namespace eng {

class GameObject;

class Template final : public Asset {
 public:
  ~Template() override;
  GameObject* root() const { return root_.get(); }
  // The template's object with the given file id (for overrides of instances).
  GameObject* ObjectById(const std::string& id) const;

 private:
  friend class SceneLoader;
  Ref<GameObject> root_;
  StringMap<Ref<GameObject>> ids_;
};

}  // namespace eng
