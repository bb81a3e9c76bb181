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
#include <vector>

#include "engine/core/Behaviour.h"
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
  static Runtime& Get() { return current_ ? *current_ : Create(); }
  // Destroys every object, scene and service of the current run and starts an
  // empty one.
  static void Reset();
  ~Runtime();

  // Services sit in fixed slots, one per type, numbered on the type's first
  // use: a lookup is an index, not a hash.
  template <class T>
  T& Service() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    Install(slot, std::move(owned));
    return ref;
  }
  template <class T>
  T* FindService() {
    const std::size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  // ---- objects --------------------------------------------------------------
  int NextInstanceId() { return ++lastInstanceId_; }
  void AddGameObject(GameObject* go);
  void RemoveGameObject(GameObject* go);
  std::vector<GameObject*> GameObjects(bool includeTemplates) const;
  // Every root object (one without a parent), templates included when asked,
  // in creation order; kept as objects are made, re-parented and destroyed,
  // so no walk over all objects is needed.
  std::vector<GameObject*> RootGameObjects(bool includeTemplates) const;
  // The live roots of one scene, in creation order.
  std::vector<GameObject*> SceneRoots(int sceneId) const;
  std::size_t rootCount() const { return rootCount_; }
  // Transform::SetParent reports every change between having a parent and
  // having none.
  void RootStateChanged(GameObject* go);
  // Puts the behaviour on the list of each frame callback it implements.
  void AddBehaviour(Behaviour* b);
  // Its entries read as gone from now on (they hold handles) and are swept
  // out later: no search.
  void RemoveBehaviour(Behaviour* b);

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
  // Calls f for every started, enabled behaviour on an active object whose
  // class implements the callback, in creation order. Behaviours added
  // during the walk wait for the next one.
  template <class F>
  void ForEachRunning(FrameCallback cb, F&& f) {
    Walk(cb, true, f);
  }
  // The same for every enabled behaviour on an active object, started or not.
  template <class F>
  void ForEachActive(FrameCallback cb, F&& f) {
    Walk(cb, false, f);
  }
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
  static Runtime& Create();
  static inline Runtime* current_ = nullptr;

  static std::size_t NextServiceSlot();
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }
  void Install(std::size_t slot, std::unique_ptr<RuntimeService> service);

  int lastInstanceId_ = 0;
  int buildDepth_ = 0;
  // Every object by instance id (= creation order): a new one goes to the
  // end, a destroyed one leaves a hole (nullptr) until holes are half the
  // list, then the list closes up.
  struct ObjectEntry {
    int id;
    GameObject* go;
  };
  std::vector<ObjectEntry> gameObjects_;
  std::size_t objectHoles_ = 0;
  // The root objects, linked through the objects themselves (no allocation):
  // ordered by instance id, so a new object goes to the end.
  void LinkRoot(GameObject* go);
  void UnlinkRoot(GameObject* go);
  GameObject* firstRoot_ = nullptr;
  GameObject* lastRoot_ = nullptr;
  std::size_t rootCount_ = 0;
  struct CallbackList {
    std::vector<Handle> entries;  // creation order
    std::size_t gone = 0;         // entries whose behaviour has died
  };
  CallbackList callbackLists_[static_cast<int>(FrameCallback::Count)];
  void SweepCallbackLists();
  static bool Runs(const Behaviour* b, bool startedOnly);
  template <class F>
  void Walk(FrameCallback cb, bool startedOnly, F& f) {
    const std::vector<Handle>& list = callbackLists_[static_cast<int>(cb)].entries;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
      auto* b = static_cast<Behaviour*>(detail::Resolve(list[i]));
      if (b && Runs(b, startedOnly)) f(b);
    }
  }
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

  std::vector<std::unique_ptr<RuntimeService>> services_;  // by slot
  std::vector<std::size_t> serviceOrder_;                  // slots in creation order
};

}  // namespace eng
