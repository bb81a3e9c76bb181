#pragma once
// A static event of the SDK's game-side classes. It reads like a static
// delegate field (`ZKPAnalytics::OnRemoteFetchCompletedEvent += ...`), but its
// listener list belongs to the current engine run, so listeners of one run
// never reach the next.

#include <map>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"

template <class... A>
class ZKPEvent {
 public:
  using ListenerType = eng::Listener<A...>;

  void Add(ListenerType l) { list().Add(std::move(l)); }
  void Remove(const ListenerType& l) { list().Remove(l); }
  ZKPEvent& operator+=(ListenerType l) {
    Add(std::move(l));
    return *this;
  }
  ZKPEvent& operator-=(const ListenerType& l) {
    Remove(l);
    return *this;
  }
  // Calls the listeners as they stood when raised.
  void Invoke(A... a) const {
    const eng::Delegate<void(A...)> snapshot = list();
    snapshot.Invoke(a...);
  }
  int count() const { return list().count(); }
  bool Contains(const ListenerType& l) const { return list().Contains(l); }

 private:
  struct Lists final : eng::RuntimeService {
    std::map<const void*, eng::Delegate<void(A...)>> byEvent;
  };
  eng::Delegate<void(A...)>& list() const { return eng::Runtime::Get().Service<Lists>().byEvent[this]; }
};
