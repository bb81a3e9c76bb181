#pragma once
// A string-keyed publish-and-subscribe bus. Components that hold no reference
// to each other meet on it by event name.
//
// Three independent tables, each mapping a name to a multicast listener list:
// listeners without arguments, listeners taking an EventData, and typed
// listeners with one to three arguments. The argument types of a typed name
// are fixed by the first listener added under it; a typed listener of other
// types is refused (logged) until every listener of the name is removed.
//
// The tables live for the whole run and survive scene loads, so a listener of
// a scene object must be removed when the object goes away. Listeners made
// with eng::Bind compare equal by target and method and can be removed with a
// fresh Bind; a listener made from a bare lambda is removed only by passing the
// same Listener object again. Typed listeners are given as eng::Listener<A...>
// (or eng::Bind), so the argument types are spelled out at the call.
//
// A raise calls the list as it stood when raised: listeners added or removed
// during the raise take effect from the next raise.

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "foundation/events/EventData.h"
#include "foundation/events/TypeNames.h"

// Argument lists of the typed table: one to three arguments, except a lone
// EventData, which belongs to the EventData table.
template <class... A>
concept EventManagerTypedArgs = sizeof...(A) >= 1 && sizeof...(A) <= 3 &&
                                !(sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, EventData> && ...));

class EventManager {
  // The type a typed argument is stored and matched as: references and const
  // are dropped, and text literals count as std::string.
  template <class A>
  using ArgType =
      std::conditional_t<std::is_same_v<std::decay_t<A>, const char*> || std::is_same_v<std::decay_t<A>, char*>,
                         std::string, std::decay_t<A>>;

 public:
  EventManager() = delete;

  static void AddListener(const std::string& eventName, eng::Listener<> listener);
  static void AddListener(const std::string& eventName, eng::Listener<const EventData&> listener);
  template <class... A>
  requires EventManagerTypedArgs<A...>
  static void AddListener(const std::string& eventName, eng::Listener<A...> listener);

  static void RemoveListener(const std::string& eventName, const eng::Listener<>& listener);
  static void RemoveListener(const std::string& eventName, const eng::Listener<const EventData&>& listener);
  template <class... A>
  requires EventManagerTypedArgs<A...>
  static void RemoveListener(const std::string& eventName, const eng::Listener<A...>& listener);

  static void TriggerEvent(const std::string& eventName);
  static void TriggerEvent(const std::string& eventName, const EventData& eventData);
  template <class... A>
  requires EventManagerTypedArgs<A...>
  static void TriggerEvent(const std::string& eventName, const A&... arguments);

  // Empties the three tables.
  static void ClearAllListeners();

 private:
  // The listener list of one typed name; the concrete type records the
  // argument types the name was fixed to.
  struct TypedList {
    virtual ~TypedList() = default;
    virtual bool empty() const = 0;
    // "A", "A 和 B" or "A, B 和 C", for the mismatch error.
    virtual std::string typeNames() const = 0;
  };

  template <class... D>
  struct TypedListOf final : TypedList {
    eng::Delegate<void(const D&...)> listeners;
    bool empty() const override { return listeners.empty(); }
    std::string typeNames() const override { return JoinTypeNames({TypeNames::Of<D>()...}); }
  };

  struct Tables final : eng::RuntimeService {
    std::map<std::string, eng::Delegate<void()>, std::less<>> eventDictionary;
    std::map<std::string, eng::Delegate<void(const EventData&)>, std::less<>> eventDataDictionary;
    std::map<std::string, std::shared_ptr<TypedList>, std::less<>> genericEventDictionary;
  };

  static Tables& tables();
  static std::string JoinTypeNames(const std::vector<std::string>& names);
  static void LogTypeMismatch(const std::string& eventName, const TypedList& stored);

  // An argument as its stored type: text literals become std::string, other
  // values pass through without a copy.
  template <class A>
  static decltype(auto) AsArg(const A& argument) {
    if constexpr (std::is_same_v<ArgType<A>, std::decay_t<A>>)
      return (argument);
    else
      return std::string(argument);
  }

  // A listener of the normalised argument types that keeps the original's
  // identity, so that equal listeners stay equal after conversion.
  template <class... D, class... A>
  static eng::Listener<const D&...> Normalise(eng::Listener<A...> listener) {
    auto fn = std::move(listener.fn);
    return eng::Listener<const D&...>(listener.key, [fn = std::move(fn)](const D&... args) {
      if (fn) fn(args...);
    });
  }
};

template <class... A>
requires EventManagerTypedArgs<A...>
void EventManager::AddListener(const std::string& eventName, eng::Listener<A...> listener) {
  using List = TypedListOf<std::decay_t<A>...>;
  auto& table = tables().genericEventDictionary;
  auto it = table.find(eventName);
  if (it == table.end()) {
    auto list = std::make_shared<List>();
    list->listeners.Add(Normalise<std::decay_t<A>...>(std::move(listener)));
    table.emplace(eventName, std::move(list));
    return;
  }
  auto* list = dynamic_cast<List*>(it->second.get());
  if (!list) {
    // The name is fixed to other argument types: refuse, keep what is there.
    LogTypeMismatch(eventName, *it->second);
    return;
  }
  list->listeners.Add(Normalise<std::decay_t<A>...>(std::move(listener)));
}

template <class... A>
requires EventManagerTypedArgs<A...>
void EventManager::RemoveListener(const std::string& eventName, const eng::Listener<A...>& listener) {
  using List = TypedListOf<std::decay_t<A>...>;
  auto& table = tables().genericEventDictionary;
  auto it = table.find(eventName);
  if (it == table.end()) return;
  // A listener of other argument types cannot be in the list.
  auto* list = dynamic_cast<List*>(it->second.get());
  if (!list) return;
  list->listeners.Remove(eng::Listener<const std::decay_t<A>&...>(listener.key, nullptr));
  if (list->empty()) table.erase(it);
}

template <class... A>
requires EventManagerTypedArgs<A...>
void EventManager::TriggerEvent(const std::string& eventName, const A&... arguments) {
  using List = TypedListOf<ArgType<A>...>;
  auto& table = tables().genericEventDictionary;
  auto it = table.find(eventName);
  if (it == table.end()) return;
  // Hold the list itself: a listener may remove the name while it runs.
  std::shared_ptr<TypedList> held = it->second;
  auto* list = dynamic_cast<List*>(held.get());
  if (!list) {
    LogTypeMismatch(eventName, *held);
    return;
  }
  list->listeners.Invoke(AsArg(arguments)...);
}
