#pragma once
// Scene loading by build index or by name. A synchronous load takes effect at
// the beginning of the next frame; a background load lets the old scene run
// for a few more frames first (EngineConfig::asyncLoadFrames). A second
// request before the swap replaces the first. Persistent objects survive.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace eng {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.f : 0.9f * progress_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneFlow;
  bool done_ = false;
  float progress_ = 0;
};

struct SceneManager {
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static AsyncOperation* LoadSceneAsync(int buildIndex);
  static AsyncOperation* LoadSceneAsync(std::string_view name);
  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
  static Delegate<void(Scene)> sceneLoaded;
};

struct BuildSettings {
  // Index 0 is the boot scene. Paths are relative to the data folder.
  static void SetBuildList(std::vector<std::string> scenePathsInIndexOrder);
  static const std::vector<std::string>& BuildList();
  // "scenes/Level.scene.json" -> "Level"
  static std::string SceneNameOfPath(std::string_view path);
};

// Hooks that run once, in `order`, before the boot scene loads.
struct Startup {
  static void Register(std::string name, std::function<void()> hook, int order = 0);
  static void RunAll();
};

// The pending load and the build list of the run.
class SceneFlow final : public RuntimeService {
 public:
  static SceneFlow& Get() { return Runtime::Get().Service<SceneFlow>(); }

  int asyncLoadFrames = 2;
  // Loads a build index at once (boot); false when it cannot be read.
  bool LoadNow(int buildIndex);
  AsyncOperation* Request(int buildIndex, bool background);
  int IndexOfName(std::string_view name) const;
  // Phase 0 of a frame.
  void BeginFrame();
  bool pending() const { return pendingIndex_ >= 0; }
  // Loads a scene from a file path outside the build list (tools, tests).
  bool LoadPath(const std::string& path, int buildIndex, std::vector<std::string>* errors = nullptr);

 private:
  int pendingIndex_ = -1;
  int framesLeft_ = 0;
  AsyncOperation* pendingOp_ = nullptr;
  std::vector<std::unique_ptr<AsyncOperation>> ops_;
};

}  // namespace eng
