#pragma once
// Multicast events. Raising calls the listener list as it stood when raised:
// listeners added during a raise first run at the next raise, listeners removed
// during a raise still run in it. `Remove` takes out the last equal entry, and
// a listener added twice runs twice. Listeners are equal when they name the
// same target object and the same method (see Bind / BindStatic); a listener
// made from a bare callable equals only itself.
//
// A listener bound to an engine object is skipped once that object has been
// destroyed, so a forgotten Remove cannot call into freed memory.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

struct ListenerKey {
  const void* target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  std::uint64_t unique = 0;  // non-zero for listeners made from bare callables
  bool operator==(const ListenerKey&) const = default;

  static ListenerKey Unique();
};

inline ListenerKey ListenerKey::Unique() {
  static std::uint64_t next = 0;
  ListenerKey k;
  k.unique = ++next;
  return k;
}

template <class... A>
struct Listener {
  ListenerKey key;
  std::function<void(A...)> fn;

  Listener() = default;
  Listener(ListenerKey k, std::function<void(A...)> f) : key(k), fn(std::move(f)) {}
  // Any callable: equal only to itself.
  template <class F,
            class = std::enable_if_t<std::is_invocable_v<F&, A...> && !std::is_same_v<std::decay_t<F>, Listener>>>
  Listener(F&& f) : key(ListenerKey::Unique()), fn(std::forward<F>(f)) {}  // NOLINT: implicit on purpose

  bool operator==(const Listener& o) const { return key == o.key; }
};

namespace detail {
template <class M>
ListenerKey MethodKey(const void* target, M method) {
  static_assert(sizeof(M) <= sizeof(ListenerKey::method));
  ListenerKey k;
  k.target = target;
  std::memcpy(k.method.data(), &method, sizeof(M));
  return k;
}
}  // namespace detail

// A comparable listener calling obj->m(args...).
template <class T, class... A>
Listener<A...> Bind(T* obj, void (T::*m)(A...)) {
  ListenerKey key = detail::MethodKey(static_cast<const void*>(obj), m);
  if constexpr (std::is_base_of_v<Object, T>) {
    Handle h = detail::HandleOf(obj);
    return Listener<A...>(key, [h, m](A... a) {
      if (auto* live = detail::Resolve(h)) (static_cast<T*>(live)->*m)(std::forward<A>(a)...);
    });
  } else {
    return Listener<A...>(key, [obj, m](A... a) { (obj->*m)(std::forward<A>(a)...); });
  }
}

// A comparable listener calling a free function.
template <class... A>
Listener<A...> BindStatic(void (*f)(A...)) {
  ListenerKey key = detail::MethodKey(nullptr, f);
  return Listener<A...>(key, f);
}

template <class Sig>
class Delegate;

template <class... A>
class Delegate<void(A...)> {
 public:
  using ListenerType = Listener<A...>;

  void Add(ListenerType l) {
    Mutate();
    list_->push_back(std::move(l));
  }
  void Remove(const ListenerType& l) {
    if (!list_) return;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == l) {
        Mutate();  // may copy the list; the index stays valid in the copy
        list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  Delegate& operator+=(ListenerType l) {
    Add(std::move(l));
    return *this;
  }
  Delegate& operator-=(const ListenerType& l) {
    Remove(l);
    return *this;
  }

  void Invoke(A... a) const {
    if (!list_ || list_->empty()) return;
    // Share the current list: a change during the raise copies it first.
    std::shared_ptr<const std::vector<ListenerType>> snapshot = list_;
    for (const auto& l : *snapshot)
      if (l.fn) l.fn(a...);
  }
  void operator()(A... a) const { Invoke(a...); }

  bool empty() const { return !list_ || list_->empty(); }
  int count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
  void Clear() { list_.reset(); }
  bool Contains(const ListenerType& l) const {
    return list_ && std::find(list_->begin(), list_->end(), l) != list_->end();
  }

 private:
  void Mutate() {
    if (!list_)
      list_ = std::make_shared<std::vector<ListenerType>>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<std::vector<ListenerType>>(*list_);
  }
  std::shared_ptr<std::vector<ListenerType>> list_;
};

}  // namespace eng
