/*
 * Answers questions about a scene by looking its id up in the Runtime on each call, so results
 * follow the current record. Name, path and build index need only a record; listing roots also
 * needs it loaded.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// One lasting string, so name() and path() can return a reference when no record exists.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Scene::IsValid() const {
  if (id_ == 0) return false;
  const SceneRecord* r = Runtime::Get().FindScene(id_);
  return r && r->loaded;
}
const std::string& Scene::name() const {
  const SceneRecord* r = Runtime::Get().FindScene(id_);
  return r ? r->name : Empty();
}
const std::string& Scene::path() const {
  const SceneRecord* r = Runtime::Get().FindScene(id_);
  return r ? r->path : Empty();
}
int Scene::buildIndex() const {
  const SceneRecord* r = Runtime::Get().FindScene(id_);
  return r ? r->buildIndex : -1;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  if (!IsValid()) return {};
  return Runtime::Get().SceneRoots(id_);
}

}  // namespace eng
