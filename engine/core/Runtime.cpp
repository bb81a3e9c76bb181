/*
 * Keeps the objects, behaviours, services and scenes of one engine run and drives their lifecycle
 * from Awake to deletion. Added game objects enter a list sorted by instance id and, while they
 * have no parent, a linked list of roots that scene queries and teardown walk. Activation delivers
 * Awake and OnEnable and queues Start for RunStarts. Destroy marks and queues; ProcessDestroys
 * later delivers OnDisable and OnDestroy and frees the memory. Callbacks may destroy objects in
 * the middle of a walk, so the walks hold handles and resolve them again afterwards.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <bit>

#include "engine/core/ActivationHook.h"
#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

std::unique_ptr<Runtime>& Runtime::Slot() {
  static std::unique_ptr<Runtime> slot;
  return slot;
}

// Calling this while a run exists returns that run unchanged; a fresh one needs Reset first.
// current_ mirrors the slot's pointer, so the two must change together.
Runtime& Runtime::Create() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new Runtime());
    current_ = slot.get();
  }
  return *slot;
}

void Runtime::Reset() {
  auto& slot = Slot();
  if (!slot) return;
  // Objects and services are torn down while the slot still names this run,
  // so their destructors reach it and not a fresh one.
  slot->Teardown();
  // The destructor calls Teardown once more, which then finds no roots and no services left and
  // does nothing.
  slot.reset();
  current_ = nullptr;
}

// The counter is static, so it goes on counting across runs and a number handed out earlier is not
// given out again.
std::size_t Runtime::NextServiceSlot() {
  static std::size_t next = 0;
  return next++;
}

void Runtime::Install(std::size_t slot, std::unique_ptr<RuntimeService> service) {
  // Slots can be filled in any order: installing slot 4 into a list of 2 grows it to 5 and leaves
  // 2 and 3 null. serviceOrder_ keeps the order of creation, which the slot numbers do not tell.
  if (slot >= services_.size()) services_.resize(slot + 1);
  services_[slot] = std::move(service);
  serviceOrder_.push_back(slot);
}

Runtime::Runtime() {
  persistentScene_ = CreateScene("DontDestroyOnLoad", "", -1);
  scenes_.back().loaded = true;
}

Runtime::~Runtime() { Teardown(); }

void Runtime::Teardown() {
  // Objects die before the services they may unregister from; no callbacks
  // run during the teardown of a whole run.
  for (GameObject* r : RootGameObjects(true)) DeleteTree(r);
  // Newest service first; one made during the teardown goes too.
  while (!serviceOrder_.empty()) {
    // The slot leaves serviceOrder_ before its service dies, so a service installed by that
    // destructor lands at the back and is taken by the next turn of the loop.
    const std::size_t last = serviceOrder_.back();
    serviceOrder_.pop_back();
    // Moved out first: the slot reads as empty while its service dies.
    std::unique_ptr<RuntimeService> dying = std::move(services_[last]);
    dying.reset();
  }
}

// ---- objects --------------------------------------------------------------

void Runtime::AddGameObject(GameObject* go) {
  const int id = go->GetInstanceID();
  // Ids normally rise, so a new object is appended without a search. An id that arrives out of
  // order goes to its sorted place, because RemoveGameObject finds entries by binary search.
  if (gameObjects_.empty() || gameObjects_.back().id < id) {
    gameObjects_.push_back({id, go});
  } else {
    auto at = std::lower_bound(gameObjects_.begin(), gameObjects_.end(), id,
                               [](const ObjectEntry& e, int v) { return e.id < v; });
    if (at != gameObjects_.end() && at->id == id) {
      // The id is still listed, perhaps as a hole left by RemoveGameObject; filling a hole lowers
      // the count that decides when the list is compacted.
      if (!at->go) --objectHoles_;
      at->go = go;
    } else {
      gameObjects_.insert(at, {id, go});
    }
  }
  LinkRoot(go);  // born without a parent
  // An object made while something is being built stays not live and without a scene until
  // MarkLive reaches it. Otherwise it joins the active scene, or the persistent one when
  // activeScene_ is 0.
  if (buildDepth_ == 0) {
    go->live_ = true;
    go->sceneId_ = activeScene_ ? activeScene_ : persistentScene_;
  }
}

void Runtime::RemoveGameObject(GameObject* go) {
  UnlinkRoot(go);
  const int id = go->GetInstanceID();
  auto at = std::lower_bound(gameObjects_.begin(), gameObjects_.end(), id,
                             [](const ObjectEntry& e, int v) { return e.id < v; });
  if (at == gameObjects_.end() || at->id != id || !at->go) return;
  // The entry becomes a hole instead of being erased, which would shift all later entries on every
  // death. The list is compacted once more than half of it is holes: with 5 entries the second
  // hole stays (4 > 5 is false) and the third compacts (6 > 5).
  at->go = nullptr;
  if (++objectHoles_ * 2 > gameObjects_.size()) {
    std::erase_if(gameObjects_, [](const ObjectEntry& e) { return e.go == nullptr; });
    objectHoles_ = 0;
  }
}

void Runtime::LinkRoot(GameObject* go) {
  // Linking twice would corrupt the chain, so the flag makes a repeated call harmless; UnlinkRoot
  // has the same guard.
  if (go->onRootList_) return;
  // From the end: a new object has the highest id; only an old object that
  // loses its parent walks back to its place.
  GameObject* after = lastRoot_;
  while (after && after->GetInstanceID() > go->GetInstanceID()) after = after->prevRoot_;
  // With roots 3, 7 and 9, relinking 5 walks back past 9 and 7 and stops at 3, so 5 goes between 3
  // and 7. A null `after` means no lower id exists and the object becomes the first root.
  go->prevRoot_ = after;
  go->nextRoot_ = after ? after->nextRoot_ : firstRoot_;
  if (go->nextRoot_)
    go->nextRoot_->prevRoot_ = go;
  else
    lastRoot_ = go;
  if (after)
    after->nextRoot_ = go;
  else
    firstRoot_ = go;
  go->onRootList_ = true;
  ++rootCount_;
}

void Runtime::UnlinkRoot(GameObject* go) {
  if (!go->onRootList_) return;
  if (go->prevRoot_)
    go->prevRoot_->nextRoot_ = go->nextRoot_;
  else
    firstRoot_ = go->nextRoot_;
  if (go->nextRoot_)
    go->nextRoot_->prevRoot_ = go->prevRoot_;
  else
    lastRoot_ = go->prevRoot_;
  go->prevRoot_ = go->nextRoot_ = nullptr;
  go->onRootList_ = false;
  --rootCount_;
}

// Reads the parent as it is now, so it has to be called after the parent pointer has changed.
void Runtime::RootStateChanged(GameObject* go) {
  if (go->transform()->parent())
    UnlinkRoot(go);
  else
    LinkRoot(go);
}

std::vector<GameObject*> Runtime::RootGameObjects(bool includeTemplates) const {
  std::vector<GameObject*> out;
  out.reserve(rootCount_);
  for (GameObject* go = firstRoot_; go; go = go->nextRoot_)
    if (includeTemplates || go->live_) out.push_back(go);
  return out;
}

// Templates are left out even if their sceneId_ matches. Only roots are tested; children come
// along through their root.
std::vector<GameObject*> Runtime::SceneRoots(int sceneId) const {
  std::vector<GameObject*> out;
  for (GameObject* go = firstRoot_; go; go = go->nextRoot_)
    if (go->live_ && go->sceneId_ == sceneId) out.push_back(go);
  return out;
}

std::vector<GameObject*> Runtime::GameObjects(bool includeTemplates) const {
  std::vector<GameObject*> out;
  out.reserve(gameObjects_.size() - objectHoles_);
  for (const ObjectEntry& e : gameObjects_)
    if (e.go && (includeTemplates || e.go->live_)) out.push_back(e.go);
  return out;
}

// Each set bit of the mask picks one list: 0b101 adds the handle to lists 0 and 2, as mask &= mask
// - 1 clears the lowest set bit each turn. Handles are stored so that an entry of a dead behaviour
// resolves to null until it is swept.
void Runtime::AddBehaviour(Behaviour* b) {
  // Only the lists of the callbacks it implements, lowest first.
  for (unsigned mask = b->callbacks() & Behaviour::kEveryCallback; mask != 0; mask &= mask - 1)
    callbackLists_[std::countr_zero(mask)].entries.push_back(b->handle());
}

// Only counts the loss; the entries stay where they are, so removal costs no search.
// SweepCallbackLists erases them later. The mask must be the one AddBehaviour saw, or the counts
// drift from the lists.
void Runtime::RemoveBehaviour(Behaviour* b) {
  const Behaviour::CallbackMask mask = b->callbacks();
  for (int i = 0; i < static_cast<int>(FrameCallback::Count); ++i)
    if (mask & Behaviour::Bit(static_cast<FrameCallback>(i))) ++callbackLists_[i].gone;
}

void Runtime::SweepCallbackLists() {
  // A list is swept once a quarter of it is gone, so the cost stays in
  // proportion to the deaths.
  for (CallbackList& l : callbackLists_) {
    // With 8 entries, one gone is left alone (4 < 8) and two trigger the sweep (8 < 8 is false).
    if (l.gone == 0 || l.gone * 4 < l.entries.size()) continue;
    std::erase_if(l.entries, [](Handle h) { return detail::Resolve(h) == nullptr; });
    l.gone = 0;
  }
}

bool Runtime::Runs(const Behaviour* b, bool startedOnly) {
  // With startedOnly false, a behaviour still waiting for Start passes too. One whose own
  // destruction is pending is refused either way.
  if ((startedOnly && !b->started_) || !b->enabled_ || b->destroyPending()) return false;
  const GameObject* go = b->gameObject();
  if (!go->live_ || (startedOnly && go->destroyPending_) || !go->activeInHierarchy()) return false;
  return true;
}

void Runtime::MarkLive(GameObject* root, int sceneId) {
  root->live_ = true;
  root->sceneId_ = sceneId;
  for (Transform* c : root->transform()->children()) MarkLive(c->gameObject(), sceneId);
}

void Runtime::MakeLive(GameObject* root, int sceneId) {
  // The whole tree is marked before any callback runs, so an Awake on the root already finds its
  // children live and in their scene. An inactive root gets its callbacks when it is activated
  // later.
  MarkLive(root, sceneId);
  if (root->activeInHierarchy()) ActivateSubtree(root);
}

// ---- lifecycle ------------------------------------------------------------

void Runtime::DeliverEnable(Behaviour* b) {
  if (b->enableDelivered_) return;
  // Set before the call, so that an OnEnable which leads back here is not delivered twice. The
  // flag also pairs the callbacks: DeliverDisable sends OnDisable only after an OnEnable.
  b->enableDelivered_ = true;
  b->OnEnable();
  if (!b->started_ && !b->startQueued_ && detail::Resolve(b->handle())) {
    b->startQueued_ = true;
    // RunStarts raises the epoch before it looks at the queue, so a behaviour stamped 6 is due in
    // the phase numbered 7.
    b->createdEpoch_ = startEpoch_;
    pendingStart_.push_back(b->handle());
  }
}

void Runtime::DeliverDisable(Behaviour* b) {
  if (!b->enableDelivered_) return;
  b->enableDelivered_ = false;
  b->OnDisable();
}

std::vector<Handle> Runtime::BehaviourHandles(const GameObject* go) {
  std::vector<Handle> out;
  for (const auto& c : go->components_)
    if (Behaviour* b = c->AsBehaviour()) out.push_back(b->handle());
  return out;
}

std::vector<Handle> Runtime::ChildHandles(const GameObject* go) {
  std::vector<Handle> out;
  for (Transform* c : go->transform()->children()) out.push_back(c->gameObject()->handle());
  return out;
}

void Runtime::ActivateSubtree(GameObject* go) {
  Handle self = go->handle();
  // Callbacks may add, remove or destroy components and objects: walk
  // snapshots of handles and check after every call.
  for (Handle bh : BehaviourHandles(go)) {
    if (!detail::Resolve(self) || !go->activeInHierarchy()) return;
    auto* b = static_cast<Behaviour*>(detail::Resolve(bh));
    if (!b || b->destroyPending()) continue;
    if (!b->awakeCalled_) {
      // Awake runs once in a behaviour's life, even when the behaviour is disabled; only OnEnable
      // depends on enabled_. The flag is set first so that a nested activation from inside Awake
      // does not repeat it.
      b->awakeCalled_ = true;
      b->Awake();
      if (!detail::Resolve(self)) return;  // Awake destroyed its own object
      if (!detail::Resolve(bh) || !go->activeInHierarchy()) continue;
    }
    if (b->enabled_) DeliverEnable(b);
  }
  for (Handle h : ChildHandles(go)) {
    // A callback that switched this object off ends the walk here, before its children are woken.
    if (!detail::Resolve(self) || !go->activeInHierarchy()) return;
    auto* child = static_cast<GameObject*>(detail::Resolve(h));
    if (!child || !child->activeInHierarchy()) continue;
    ActivateSubtree(child);
  }
}

void Runtime::DeactivateSubtree(GameObject* go) {
  Handle self = go->handle();
  for (Handle bh : BehaviourHandles(go)) {
    if (!detail::Resolve(self)) return;
    auto* b = static_cast<Behaviour*>(detail::Resolve(bh));
    if (!b) continue;
    DeliverDisable(b);
    if (!detail::Resolve(bh)) continue;
    // Routines are stopped for disabled behaviours too, since DeliverDisable returning early does
    // not end this step.
    if (auto* s = BehaviourScheduler::Find()) s->StopRoutines(b);
  }
  for (Handle h : ChildHandles(go)) {
    if (!detail::Resolve(self)) return;
    auto* child = static_cast<GameObject*>(detail::Resolve(h));
    // Tests the child's own switch, because activeInHierarchy would already be false if an
    // ancestor had been switched off. A child that is off by itself has no active descendants to
    // disable.
    if (!child || !child->activeSelf_) continue;
    DeactivateSubtree(child);
  }
}

void Runtime::ComponentAttached(Component* c) {
  GameObject* go = c->gameObject();
  Behaviour* b = c->AsBehaviour();
  // On an inactive or not yet live object nothing is called and awakeCalled_ stays false, so
  // ActivateSubtree delivers Awake later.
  if (!b || !go->live_ || !go->activeInHierarchy()) return;
  Handle h = b->handle();
  b->awakeCalled_ = true;
  b->Awake();
  // The handle is tested first: the object owns the component, so once the component is gone `go`
  // may be gone as well and must not be read.
  if (!detail::Resolve(h) || !go->activeInHierarchy()) return;
  if (b->enabled_) DeliverEnable(b);
}

void Runtime::RunStarts() {
  ++startEpoch_;
  if (pendingStart_.empty()) return;
  std::vector<Handle> due;
  // Swapping empties the queue first, so a Start that enables other behaviours appends to
  // pendingStart_ without disturbing this loop.
  due.swap(pendingStart_);
  for (Handle h : due) {
    auto* b = static_cast<Behaviour*>(detail::Resolve(h));
    if (!b || b->started_) continue;
    if (b->createdEpoch_ >= startEpoch_) {  // queued during this phase
      pendingStart_.push_back(h);
      continue;
    }
    if (b->destroyPending() || !b->isActiveAndEnabled()) {
      // Queued again by its next OnEnable.
      b->startQueued_ = false;
      continue;
    }
    b->started_ = true;
    b->startQueued_ = false;
    b->Start();
  }
}

// ---- destruction ----------------------------------------------------------

namespace {
// Only game objects and components die by Destroy; assets belong to the run
// and other engine objects (routines, tweens) to their modules.
bool Destroyable(Object* o) {
  if (dynamic_cast<GameObject*>(o) || dynamic_cast<Component*>(o)) return true;
  Debug::LogWarning("Destroying assets is not permitted to avoid data loss.");
  return false;
}
}  // namespace

void Runtime::Destroy(Object* o, float delaySeconds) {
  if (!Destroyable(o)) return;
  if (delaySeconds > 0) {
    // Counted from the game time of the latest ProcessDestroys: at 10 with a delay of 2.5 the
    // object is due at 12.5. It is not marked pending until then, and if it dies sooner the handle
    // resolves to null and the entry is dropped.
    timedDestroys_.push_back({gameTime_ + delaySeconds, o->handle()});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // The hierarchy change is reported only on the first request, not again for an object already
    // marked through itself or an ancestor. Repeated requests still queue the handle, and the
    // later ones resolve to null after the first deletion.
    const bool was = go->destroyPending_;
    MarkDestroyPending(go);
    if (!was) detail::HierarchyChanged(go->transform(), go->transform()->parent(), detail::HierarchyChange::Destroy);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    // The object keeps a raw pointer to its transform and its place in the hierarchy depends on
    // it, so the transform can only die with the object.
    if (dynamic_cast<Transform*>(c) && c->gameObject()->transform() == c) {
      Debug::LogWarning("Can't destroy Transform component of '" + c->gameObject()->name() +
                        "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
      return;
    }
    c->destroyPending_ = true;
  }
  destroyQueue_.push_back(o->handle());
}

void Runtime::MarkDestroyPending(GameObject* go) {
  go->destroyPending_ = true;
  for (auto& c : go->components_) c->destroyPending_ = true;
  for (Transform* child : go->transform()->children()) MarkDestroyPending(child->gameObject());
}

void Runtime::DestroyImmediate(Object* o) {
  if (!Destroyable(o)) return;
  if (auto* c = dynamic_cast<Transform*>(o); c && c->gameObject()->transform() == c) {
    Debug::LogWarning("Can't destroy Transform component of '" + c->gameObject()->name() +
                      "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
    return;
  }
  // Deletes before returning, so the caller's pointers to the object or its components dangle
  // afterwards. A handle still in destroyQueue_ is skipped when its turn comes.
  DestroyNow(o);
}

void Runtime::ProcessDestroys(double gameTime) {
  gameTime_ = gameTime;
  if (!timedDestroys_.empty()) {
    std::vector<TimedDestroy> keep;
    for (const auto& t : timedDestroys_) {
      // The small tolerance keeps rounding in summed frame times from delaying a destroy by a
      // frame: one due at 12.5 also fires at 12.4999995.
      if (t.due - 1e-6 <= gameTime_) {
        if (Object* o = detail::Resolve(t.target)) Destroy(o, 0);
      } else {
        keep.push_back(t);
      }
    }
    timedDestroys_.swap(keep);
  }
  // OnDestroy may destroy more objects; they die in this same pass.
  while (!destroyQueue_.empty()) {
    std::vector<Handle> queue;
    queue.swap(destroyQueue_);
    for (Handle h : queue)
      if (Object* o = detail::Resolve(h)) DestroyNow(o);
  }
  SweepCallbackLists();
}

void Runtime::DestroyNow(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o))
    DestroyGameObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(o))
    DestroyComponentNow(c);
}

void Runtime::DeliverDestroy(GameObject* go) {
  Handle self = go->handle();
  for (Handle bh : BehaviourHandles(go)) {
    if (!detail::Resolve(self)) return;  // an OnDestroy destroyed the object at once
    auto* b = static_cast<Behaviour*>(detail::Resolve(bh));
    if (!b) continue;
    // The scheduler lets go of the behaviour before OnDestroy, and also when it was never awake
    // and gets no OnDestroy.
    if (auto* s = BehaviourScheduler::Find()) s->DropAll(b);
    if (b->awakeCalled_ && !b->destroyDelivered_) {
      b->destroyDelivered_ = true;
      b->OnDestroy();
    }
  }
  // Parents hear OnDestroy before their children, and nothing in the tree is freed by this walk
  // itself, so a callback can still reach its relatives.
  for (Handle h : ChildHandles(go)) {
    if (!detail::Resolve(self)) return;
    if (auto* child = static_cast<GameObject*>(detail::Resolve(h))) DeliverDestroy(child);
  }
}

void Runtime::DestroyGameObjectNow(GameObject* go) {
  Handle h = go->handle();
  // The order matters: mark the tree, disable it while it still counts as active, deliver
  // OnDestroy, detach it from the parent, then free it. A callback may delete the object itself,
  // hence the handle test after both walks.
  MarkDestroyPending(go);
  if (go->live_ && go->activeInHierarchy()) DeactivateSubtree(go);
  if (!detail::Resolve(h)) return;
  DeliverDestroy(go);
  if (!detail::Resolve(h)) return;
  if (Transform* p = go->transform()->parent()) {
    // Without this the surviving parent would keep a pointer to a deleted transform. Erasing this
    // way preserves the order of the other siblings.
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
    go->transform()->parent_ = nullptr;  // deleted next: it never joins the roots
  }
  DeleteTree(go);
}

void Runtime::DeleteTree(GameObject* go) {
  // Works on a copy of the list, so changes to children_ while the children are deleted cannot
  // upset the loop. No callbacks are sent from here; callers that want them deliver them first.
  Transform::ChildList children = go->transform()->children();
  for (Transform* c : children) DeleteTree(c->gameObject());
  go->transform()->children_.clear();
  delete go;
}

void Runtime::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  Handle h = c->handle();
  c->destroyPending_ = true;
  if (Behaviour* b = c->AsBehaviour()) {
    DeliverDisable(b);
    if (!detail::Resolve(h)) return;
    if (auto* s = BehaviourScheduler::Find()) s->DropAll(b);
    if (b->awakeCalled_ && !b->destroyDelivered_) {
      b->destroyDelivered_ = true;
      b->OnDestroy();
    }
    if (!detail::Resolve(h)) return;
  }
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Taken out of the list before it dies, so OnComponentRemoved and the destructor see an
      // object that no longer lists this component. It is freed when `owned` goes out of scope at
      // the return.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      owned->OnComponentRemoved();
      return;
    }
  }
}

void Runtime::DontDestroyOnLoad(Object* o) {
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
  if (!go) return;
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  std::function<void(GameObject*)> move = [&](GameObject* g) {
    // UnloadScene picks its victims by sceneId_, so changing that number is all that makes the
    // tree survive. The root list is shared by all scenes and needs no change.
    g->sceneId_ = persistentScene_;
    for (Transform* c : g->transform()->children()) move(c->gameObject());
  };
  // Templates belong to no loaded scene and are left as they are.
  if (go->live_) move(go);
}

// ---- scenes ---------------------------------------------------------------

int Runtime::CreateScene(std::string name, std::string path, int buildIndex) {
  SceneRecord r;
  // Ids only count up and are not reused after an unload, so an old id finds no scene instead of a
  // newer one. Zero is kept to mean no active scene.
  r.id = ++lastSceneId_;
  r.name = std::move(name);
  r.path = std::move(path);
  r.buildIndex = buildIndex;
  scenes_.push_back(std::move(r));
  return lastSceneId_;
}

SceneRecord* Runtime::FindScene(int id) {
  for (auto& s : scenes_)
    if (s.id == id) return &s;
  return nullptr;
}
const SceneRecord* Runtime::FindScene(int id) const {
  for (const auto& s : scenes_)
    if (s.id == id) return &s;
  return nullptr;
}

void Runtime::UnloadScene(int id) {
  if (id == persistentScene_) return;
  // OnDisable/OnDestroy may make new objects in this scene or queue more
  // destroys: go round until the scene is empty.
  for (;;) {
    // Handles, because destroying one root can run a callback that destroys another in this list.
    std::vector<Handle> roots;
    for (GameObject* go : SceneRoots(id)) roots.push_back(go->handle());
    // The destroy queue is not split by scene, so pending objects of other scenes die here too.
    // Timed destroys are left for ProcessDestroys.
    if (roots.empty() && destroyQueue_.empty()) break;
    for (Handle h : roots)
      if (Object* o = detail::Resolve(h)) DestroyNow(o);
    while (!destroyQueue_.empty()) {
      std::vector<Handle> queue;
      queue.swap(destroyQueue_);
      for (Handle h : queue)
        if (Object* o = detail::Resolve(h)) DestroyNow(o);
    }
  }
  // Erasing shifts the later records, so pointers obtained from FindScene must not be kept across
  // an unload.
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const SceneRecord& s) { return s.id == id; }),
                scenes_.end());
  // Cleared only now: during the loop, objects created by callbacks still join this scene if it is
  // the active one, and the next round removes them. From here on new objects go to the persistent
  // scene until another is made active.
  if (activeScene_ == id) activeScene_ = 0;
}

}  // namespace eng
