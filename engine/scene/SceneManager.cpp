/*
 * Turns requests for a scene, by name or build index, into one pending swap that runs at the start
 * of a frame. The SceneManager calls check the request against the build list and hand it to
 * SceneFlow::Request; BeginFrame waits out any background frames, then goes through LoadNow to
 * LoadPath, which reads the document, unloads the old scenes and loads the new one. The build list
 * and the startup hooks are process-wide, and the list must be set before an index or a name can
 * be found.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/json/JsonDocument.h"

namespace eng {

Delegate<void(Scene)> SceneManager::sceneLoaded;

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> list;
  return list;
}
struct StartupHook {
  std::string name;
  std::function<void()> fn;
  int order;
};
// Built on first use, so a hook can be registered from a static initializer in another source
// file, whatever the initialization order.
std::vector<StartupHook>& Hooks() {
  static std::vector<StartupHook> hooks;
  return hooks;
}
void NotInBuild(std::string_view what) {
  Debug::LogError("Scene '" + std::string(what) +
                  "' couldn't be loaded because it has not been added to the build settings");
}
}  // namespace

void BuildSettings::SetBuildList(std::vector<std::string> paths) { List() = std::move(paths); }
const std::vector<std::string>& BuildSettings::BuildList() { return List(); }
std::string BuildSettings::SceneNameOfPath(std::string_view path) {
  std::string_view base = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  // The longer ending comes first: with ".json" first, "Level.scene.json" would end up as
  // "Level.scene". A base name that consists only of the ending is kept whole.
  for (std::string_view ext : {".scene.json", ".json"})
    if (base.size() > ext.size() && base.substr(base.size() - ext.size()) == ext) {
      base.remove_suffix(ext.size());
      break;
    }
  return std::string(base);
}

void Startup::Register(std::string name, std::function<void()> hook, int order) {
  Hooks().push_back({std::move(name), std::move(hook), order});
}
void Startup::RunAll() {
  // Works on a copy, so a hook that calls Register cannot invalidate this loop; what it adds is
  // not run in this pass.
  std::vector<StartupHook> hooks = Hooks();
  // Stable, so hooks of equal order run as registered: A(0), B(-1), C(0) run as B, A, C.
  std::stable_sort(hooks.begin(), hooks.end(),
                   [](const StartupHook& a, const StartupHook& b) { return a.order < b.order; });
  for (auto& h : hooks) h.fn();
}

void SceneManager::LoadScene(std::string_view name) {
  int index = SceneFlow::Get().IndexOfName(name);
  if (index < 0) return NotInBuild(name);
  SceneFlow::Get().Request(index, false);
}
void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(List().size())) return NotInBuild(std::to_string(buildIndex));
  SceneFlow::Get().Request(buildIndex, false);
}
AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(List().size())) {
    NotInBuild(std::to_string(buildIndex));
    return nullptr;
  }
  return SceneFlow::Get().Request(buildIndex, true);
}
AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
  int index = SceneFlow::Get().IndexOfName(name);
  if (index < 0) {
    NotInBuild(name);
    return nullptr;
  }
  return SceneFlow::Get().Request(index, true);
}
Scene SceneManager::GetActiveScene() { return Scene(Runtime::Get().activeSceneId()); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(List().size()); }

int SceneFlow::IndexOfName(std::string_view name) const {
  const auto& list = List();
  // Matches the short name or the full listed path. When two paths share a short name, the lower
  // index wins.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (BuildSettings::SceneNameOfPath(list[i]) == name || list[i] == name) return static_cast<int>(i);
  return -1;
}

AsyncOperation* SceneFlow::Request(int buildIndex, bool background) {
  if (pendingOp_) pendingOp_->done_ = false;  // replaced: it never completes
  ops_.push_back(std::make_unique<AsyncOperation>());
  pendingOp_ = ops_.back().get();
  pendingIndex_ = buildIndex;
  // With asyncLoadFrames at 2, the next two BeginFrame calls only count down (2 to 1 to 0) and the
  // third loads. A synchronous request starts at 0 and loads in the next BeginFrame.
  framesLeft_ = background ? std::max(0, asyncLoadFrames) : 0;
  return pendingOp_;
}

void SceneFlow::BeginFrame() {
  if (pendingIndex_ < 0) return;
  if (framesLeft_ > 0) {
    --framesLeft_;
    pendingOp_->progress_ = 0.5f;
    return;
  }
  int index = pendingIndex_;
  AsyncOperation* op = pendingOp_;
  // The request is cleared before loading, so a Request made while the scene loads, such as from a
  // sceneLoaded handler, stays pending for a later frame instead of being wiped here.
  pendingIndex_ = -1;
  pendingOp_ = nullptr;
  LoadNow(index);
  if (op) op->done_ = true;
}

bool SceneFlow::LoadNow(int buildIndex) {
  const auto& list = List();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    NotInBuild(std::to_string(buildIndex));
    return false;
  }
  return LoadPath(list[static_cast<std::size_t>(buildIndex)], buildIndex);
}

bool SceneFlow::LoadPath(const std::string& path, int buildIndex, std::vector<std::string>* errors) {
  Runtime& rt = Runtime::Get();
  // A scene that cannot be read leaves the current one in place.
  json::Document doc;
  std::string error;
  if (!AssetDatabase::Get().ReadDocument(path, doc, error)) {
    Debug::LogError("Scene '" + path + "' couldn't be loaded: " + error);
    if (errors) errors->push_back(error);
    return false;
  }
  // Every scene but the persistent one goes.
  std::vector<int> old;
  // The ids are gathered first, so that no scene is unloaded while rt.scenes() is being walked.
  for (const auto& s : rt.scenes())
    if (s.id != rt.persistentSceneId()) old.push_back(s.id);
  for (int id : old) rt.UnloadScene(id);
  LoadResult r = SceneLoader::LoadScene(doc.root(), path, BuildSettings::SceneNameOfPath(path), buildIndex);
  if (errors) errors->insert(errors->end(), r.errors.begin(), r.errors.end());
  SceneManager::sceneLoaded.Invoke(Scene(r.sceneId));
  return r.ok;
}

}  // namespace eng
