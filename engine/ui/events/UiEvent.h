#pragma once
// A UI event (button click, value changed): the persistent calls a scene file
// binds ({"target": "hud#IngameUI", "method": "StartGame", "arg": 3}) and the
// listeners code adds at run time. Invoke runs the persistent calls first,
// then the run-time listeners, in order. RemoveAllListeners removes the
// run-time listeners only. A persistent call without "arg" passes the event's
// own argument (the slider's value, the field's text) to its method.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/scene/SceneField.h"

namespace eng {

struct PersistentCall {
  Ref<Object> target;  // a behaviour, or an object whose behaviour has the method
  std::string method;
  bool hasArg = false;
  Value arg;              // a number, bool or string; never an object
  Ref<Object> argObject;  // an object argument

  // Calls the method; `eventArg` is used when the call has no argument of its own.
  void Invoke(const Value& eventArg) const;
  static bool Load(const eng::JsonValue& j, PersistentCall& out, LoadContext& ctx);
};

namespace detail {
template <class T>
Value UiEventArg(const T& a) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                std::is_same_v<D, std::string>)
    return Value(a);
  else
    return Value();
}
}  // namespace detail

template <class... A>
class UiEvent {
 public:
  using ListenerType = Listener<A...>;

  void AddListener(ListenerType l) { runtime_.Add(std::move(l)); }
  void RemoveListener(const ListenerType& l) { runtime_.Remove(l); }
  void RemoveAllListeners() { runtime_.Clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }
  int runtimeListenerCount() const { return runtime_.count(); }

  void Invoke(A... a) {
    Value eventArg;
    if constexpr (sizeof...(A) == 1) eventArg = detail::UiEventArg(a...);
    // Copy: a call may rebind the event.
    std::vector<PersistentCall> calls = persistent;
    for (const auto& c : calls) c.Invoke(eventArg);
    runtime_.Invoke(a...);
  }

  std::vector<PersistentCall> persistent;

 private:
  Delegate<void(A...)> runtime_;
};

template <class... A>
struct SceneField<UiEvent<A...>, void> {
  static bool Load(const eng::JsonValue& j, UiEvent<A...>& out, LoadContext& ctx) {
    if (!detail::JsonIsArray(j)) {
      ctx.Error("expects an array of calls");
      return false;
    }
    bool ok = true;
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0, n = detail::JsonSize(j); i < n; ++i) {
      PersistentCall c;
      if (PersistentCall::Load(detail::JsonAt(j, i), c, ctx))
        calls.push_back(std::move(c));
      else
        ok = false;
    }
    out.persistent = std::move(calls);
    return ok;
  }
  static void Copy(UiEvent<A...>& dst, const UiEvent<A...>& src, const CopyContext& ctx) {
    dst.persistent = src.persistent;
    for (auto& c : dst.persistent) {
      c.target = ctx.Remap(c.target.get());
      c.argObject = ctx.Remap(c.argObject.get());
    }
  }
};

}  // namespace eng
