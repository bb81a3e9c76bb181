#pragma once
// The object world of one engine run: every live object, the lifecycle
// (awake, enable, start, disable, destroy), the scenes and the run's services.
// Engine (engine/loop) drives it frame by frame; objects reach it through
// Runtime::Get().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;

// A per-run service (physics world, tween manager, clocks...). Created on first
// use and destroyed with the run.
class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
};

struct SceneRecord {
  int id = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loaded = false;
};

class Runtime {
 public:
  static Runtime& Get();
  // Destroys every object, scene and service of the current run and starts an
  // empty one.
  static void Reset();
  ~Runtime();

  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it == services_.end()) {
      auto owned = std::make_unique<T>();
      T* raw = owned.get();
      services_.emplace(typeid(T), std::move(owned));
      serviceOrder_.push_back(typeid(T));
      return *raw;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- objects --------------------------------------------------------------
  int NextInstanceId() { return ++lastInstanceId_; }
  void AddGameObject(GameObject* go);
  void RemoveGameObject(GameObject* go);
  std::vector<GameObject*> GameObjects(bool includeTemplates) const;
  void AddBehaviour(Behaviour* b);
  void RemoveBehaviour(Behaviour* b);
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // While a build scope is open, new game objects are born detached: not live,
  // in no scene, with no lifecycle (the scene loader and Instantiate open one).
  struct BuildScope {
    BuildScope() { ++Runtime::Get().buildDepth_; }
    ~BuildScope() { --Runtime::Get().buildDepth_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };
  bool building() const { return buildDepth_ > 0; }

  // Makes a detached hierarchy live in a scene and runs Awake/OnEnable.
  void MakeLive(GameObject* root, int sceneId);
  // The first half of MakeLive: live and in the scene, no callbacks yet (a
  // scene load marks every root before the first Awake).
  void MarkLive(GameObject* root, int sceneId);

  // ---- lifecycle ------------------------------------------------------------
  void ActivateSubtree(GameObject* go);
  void DeactivateSubtree(GameObject* go);
  void DeliverEnable(Behaviour* b);
  void DeliverDisable(Behaviour* b);
  void ComponentAttached(Component* c);

  void Destroy(Object* o, float delaySeconds);
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(Object* o);

  // Frame phases the engine calls.
  void RunStarts();
  void ForEachRunning(const std::function<void(Behaviour*)>& f);
  // Every enabled behaviour whose object is active, started or not.
  void ForEachActive(const std::function<void(Behaviour*)>& f);
  void ProcessDestroys(double gameTime);
  void SetGameTime(double t) { gameTime_ = t; }

  // ---- scenes ---------------------------------------------------------------
  int persistentSceneId() const { return persistentScene_; }
  int activeSceneId() const { return activeScene_; }
  void SetActiveScene(int id) { activeScene_ = id; }
  SceneRecord* FindScene(int id);
  const SceneRecord* FindScene(int id) const;
  int CreateScene(std::string name, std::string path, int buildIndex);
  // Destroys every object of the scene (OnDisable, OnDestroy) and unloads it.
  void UnloadScene(int id);
  const std::vector<SceneRecord>& scenes() const { return scenes_; }

  std::uint64_t startEpoch() const { return startEpoch_; }

 private:
  Runtime();
  void Teardown();
  static std::vector<Handle> BehaviourHandles(const GameObject* go);
  static std::vector<Handle> ChildHandles(const GameObject* go);
  void DestroyNow(Object* o);
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void MarkDestroyPending(GameObject* go);
  void DeliverDestroy(GameObject* go);
  void DeleteTree(GameObject* go);

  static std::unique_ptr<Runtime>& Slot();

  int lastInstanceId_ = 0;
  int buildDepth_ = 0;
  std::map<int, GameObject*> gameObjects_;  // by instance id = creation order
  std::vector<Behaviour*> behaviours_;      // creation order; null once gone
  bool behavioursHaveHoles_ = false;
  std::vector<Handle> pendingStart_;
  std::uint64_t startEpoch_ = 0;
  std::vector<Handle> destroyQueue_;
  struct TimedDestroy {
    double due;
    Handle target;
  };
  std::vector<TimedDestroy> timedDestroys_;
  double gameTime_ = 0;

  std::vector<SceneRecord> scenes_;
  int lastSceneId_ = 0;
  int persistentScene_ = 0;
  int activeScene_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> services_;
  std::vector<std::type_index> serviceOrder_;
};

}  // namespace eng
