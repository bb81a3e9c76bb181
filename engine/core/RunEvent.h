#pragma once
// A static event whose listener list belongs to the current engine run. It
// reads like a static delegate field
//
//   static inline eng::RunEvent<bool> OnRemoteFetchCompletedEvent;   // in a class
//   ZKPAnalytics::OnRemoteFetchCompletedEvent += eng::Bind(this, &Helper::OnFetched);
//   eng::Connection held = IngameUI::CashChanged.Connect(listener);  // scoped
//
// but listeners added in one run never reach the next: a new run starts with
// every RunEvent empty. Raising calls the listeners as they stood when raised
// (see Delegate). Taking a listener out of an event whose run has ended, or
// raising it before anyone listens, creates nothing.

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"

namespace eng {

template <class... A>
class RunEvent {
 public:
  using ListenerType = Listener<A...>;
  using DelegateType = Delegate<void(A...)>;

  void Add(ListenerType l) { Shared()->Add(std::move(l)); }
  void Remove(const ListenerType& l) {
    if (DelegateType* d = Find()) d->Remove(l);
  }
  RunEvent& operator+=(ListenerType l) {
    Add(std::move(l));
    return *this;
  }
  RunEvent& operator-=(const ListenerType& l) {
    Remove(l);
    return *this;
  }

  // Adds the listener and hands back the subscription: it lasts as long as
  // the returned connection (or the run, whichever ends first).
  [[nodiscard]] Connection Connect(ListenerType l) {
    std::shared_ptr<DelegateType>& d = Shared();
    d->Add(l);
    return Connection(std::weak_ptr<void>(d),
                      [key = std::move(l)](void* list) { static_cast<DelegateType*>(list)->Remove(key); });
  }

  void Invoke(A... a) const {
    const DelegateType* d = Find();
    if (!d || d->empty()) return;
    // A copy shares the list as it stands, so listeners may change it freely.
    const DelegateType snapshot = *d;
    snapshot.Invoke(a...);
  }
  void operator()(A... a) const { Invoke(a...); }

  int count() const {
    const DelegateType* d = Find();
    return d ? d->count() : 0;
  }
  bool empty() const { return count() == 0; }
  bool Contains(const ListenerType& l) const {
    const DelegateType* d = Find();
    return d && d->Contains(l);
  }
  void Clear() {
    if (DelegateType* d = Find()) d->Clear();
  }

 private:
  struct Lists final : RuntimeService {
    std::map<const void*, std::shared_ptr<DelegateType>> byEvent;
  };

  std::shared_ptr<DelegateType>& Shared() {
    std::shared_ptr<DelegateType>& d = Runtime::Get().Service<Lists>().byEvent[this];
    if (!d) d = std::make_shared<DelegateType>();
    return d;
  }
  DelegateType* Find() const {
    Lists* lists = Runtime::Get().FindService<Lists>();
    if (!lists) return nullptr;
    auto it = lists->byEvent.find(this);
    return it == lists->byEvent.end() ? nullptr : it->second.get();
  }
};

}  // namespace eng
