/*
 * Keeps one key-sorted table per phase and publishes each as an immutable array that a caller can
 * walk while subscriptions change. Subscribing or unsubscribing edits the table, updates the set
 * of live ids shared by the phases and rebuilds that phase's array. The first subscription
 * initialises the dispatcher if nothing has done so yet.
 */
#include "foundation/events/OstrinUpdateDispatcherSO.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(OstrinUpdateDispatcherSO, eng::Asset)

OstrinUpdateDispatcherSO::OstrinUpdateDispatcherSO()
    : _updateHandlers(std::make_shared<const HandlerArray>()),
      _fixedUpdateHandlers(std::make_shared<const HandlerArray>()),
      _lateUpdateHandlers(std::make_shared<const HandlerArray>()) {}

void OstrinUpdateDispatcherSO::set_IsReady(bool ready) {
  const bool wasReady = _isReady;
  _isReady = ready;
  // The flag is stored before the event is raised, so a listener that subscribes from OnIsReady
  // finds the dispatcher ready and does not start Init again.
  if (ready && !wasReady) OnIsReady.Invoke();
}

void OstrinUpdateDispatcherSO::Init() {
  ResetTables();
  set_IsReady(true);
}

void OstrinUpdateDispatcherSO::Clear() {
  if (!_isReady) return;
  ResetTables();
}

void OstrinUpdateDispatcherSO::ResetTables() {
  _updatehandlersDictionary.clear();
  _fixedUpdatehandlersDictionary.clear();
  _lateUpdatehandlersDictionary.clear();
  _updateHandlers = std::make_shared<const HandlerArray>();
  _fixedUpdateHandlers = std::make_shared<const HandlerArray>();
  _lateUpdateHandlers = std::make_shared<const HandlerArray>();
  // Arrays already handed out still hold the old handlers; emptying the ids makes IsSubscribed
  // reject them. lastId_ keeps counting, so no old id comes back.
  liveIds_.clear();
}

void OstrinUpdateDispatcherSO::SubscribeForUpdate(int key, eng::Listener<float> callback) {
  Subscribe(_updatehandlersDictionary, _updateHandlers, key, std::move(callback));
}
void OstrinUpdateDispatcherSO::UnsubscribeFromUpdate(int key) {
  Unsubscribe(_updatehandlersDictionary, _updateHandlers, key);
}
void OstrinUpdateDispatcherSO::SubscribeForFixedUpdate(int key, eng::Listener<float> callback) {
  Subscribe(_fixedUpdatehandlersDictionary, _fixedUpdateHandlers, key, std::move(callback));
}
void OstrinUpdateDispatcherSO::UnsubscribeFromFixedUpdate(int key) {
  Unsubscribe(_fixedUpdatehandlersDictionary, _fixedUpdateHandlers, key);
}
void OstrinUpdateDispatcherSO::SubscribeForLateUpdate(int key, eng::Listener<float> callback) {
  Subscribe(_lateUpdatehandlersDictionary, _lateUpdateHandlers, key, std::move(callback));
}
void OstrinUpdateDispatcherSO::UnsubscribeFromLateUpdate(int key) {
  Unsubscribe(_lateUpdatehandlersDictionary, _lateUpdateHandlers, key);
}

void OstrinUpdateDispatcherSO::Subscribe(HandlerTable& table, std::shared_ptr<const HandlerArray>& array, int key,
                                         eng::Listener<float> callback) {
  if (!_isReady) Init();
  auto it = table.find(key);
  // The replaced subscription's id ends here: if key 7 had id 1 and the new one gets id 2, a walk
  // still holding id 1 skips it.
  if (it != table.end()) liveIds_.erase(it->second.id);
  Handler handler{key, ++lastId_, std::move(callback)};
  liveIds_.insert(handler.id);
  table.insert_or_assign(key, std::move(handler));
  Rebuild(table, array);
}

void OstrinUpdateDispatcherSO::Unsubscribe(HandlerTable& table, std::shared_ptr<const HandlerArray>& array, int key) {
  auto it = table.find(key);
  if (it == table.end()) return;
  liveIds_.erase(it->second.id);
  table.erase(it);
  Rebuild(table, array);
}

void OstrinUpdateDispatcherSO::Rebuild(const HandlerTable& table, std::shared_ptr<const HandlerArray>& array) {
  auto rebuilt = std::make_shared<HandlerArray>();
  rebuilt->reserve(table.size());
  // The map yields ascending keys, so key 3 is called before key 8 whichever subscribed first.
  for (const auto& [key, handler] : table) rebuilt->push_back(handler);
  array = std::move(rebuilt);
}
