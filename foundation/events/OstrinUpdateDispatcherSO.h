#pragma once
// The update dispatcher, kept as a shared data asset: components subscribe
// callbacks for the frame, the physics step and the late frame, and the one
// long-lived OstrinUpdateObserver calls them. Subscriptions live as long as
// the asset (the whole run); subscribers remove theirs when disabled or
// destroyed (a callback made with eng::Bind is skipped once its object is
// gone, but its entry stays until unsubscribed).

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Delegate.h"
#include "foundation/events/IOstrinUpdateDispatcher.h"

class OstrinUpdateDispatcherSO : public eng::Asset, public IOstrinUpdateDispatcher {
 public:
  // One subscription: its key, an id unique to this subscription (a new
  // subscription under the same key gets a new id) and the callback.
  struct Handler {
    int key = 0;
    std::uint64_t id = 0;
    eng::Listener<float> callback;
  };
  // A phase's call list. Every change builds a new array, so a holder of an
  // earlier one keeps it unchanged.
  using HandlerArray = std::vector<Handler>;

  OstrinUpdateDispatcherSO();

  void SubscribeForUpdate(int key, eng::Listener<float> callback) override;
  void UnsubscribeFromUpdate(int key) override;
  void SubscribeForFixedUpdate(int key, eng::Listener<float> callback) override;
  void UnsubscribeFromFixedUpdate(int key) override;
  void SubscribeForLateUpdate(int key, eng::Listener<float> callback) override;
  void UnsubscribeFromLateUpdate(int key) override;

  bool IsReady() const { return _isReady; }
  // Setting it from false to true raises OnIsReady.
  void set_IsReady(bool ready);
  eng::Delegate<void()> OnIsReady;

  std::shared_ptr<const HandlerArray> UpdateHandlers() const { return _updateHandlers; }
  std::shared_ptr<const HandlerArray> FixedUpdateHandlers() const { return _fixedUpdateHandlers; }
  std::shared_ptr<const HandlerArray> LateUpdateHandlers() const { return _lateUpdateHandlers; }

  // True while the subscription `handler` stands for is in place: false once
  // its key was unsubscribed or subscribed anew, or the tables were reset.
  bool IsSubscribed(const Handler& handler) const { return liveIds_.contains(handler.id); }

  // Empties every phase and makes the dispatcher ready (raising OnIsReady
  // when it was not).
  void Init();
  // When ready, empties every phase; the dispatcher stays ready.
  void Clear();

 private:
  using HandlerTable = std::map<int, Handler>;

  void Subscribe(HandlerTable& table, std::shared_ptr<const HandlerArray>& array, int key,
                 eng::Listener<float> callback);
  void Unsubscribe(HandlerTable& table, std::shared_ptr<const HandlerArray>& array, int key);
  static void Rebuild(const HandlerTable& table, std::shared_ptr<const HandlerArray>& array);
  void ResetTables();

  bool _isReady = false;
  std::shared_ptr<const HandlerArray> _updateHandlers;
  std::shared_ptr<const HandlerArray> _fixedUpdateHandlers;
  std::shared_ptr<const HandlerArray> _lateUpdateHandlers;
  HandlerTable _updatehandlersDictionary;
  HandlerTable _fixedUpdatehandlersDictionary;
  HandlerTable _lateUpdatehandlersDictionary;
  std::unordered_set<std::uint64_t> liveIds_;
  std::uint64_t lastId_ = 0;
};
