/*
 * Keeps listeners by event name and calls them when that name is raised, for events with no
 * argument or with an EventData. Adding creates a name's list on demand, removing the last
 * listener erases it, and raising works on a copy of the list. The same name in two tables means
 * two unrelated events: a raise reaches only the table that matches its arguments.
 */
#include "foundation/events/EventManager.h"

// The templates in the header also reach their table through here, so all three kinds of event
// share one service object.
EventManager::Tables& EventManager::tables() { return eng::Runtime::Get().Service<Tables>(); }

void EventManager::AddListener(const std::string& eventName, eng::Listener<> listener) {
  tables().eventDictionary[eventName].Add(std::move(listener));
}

void EventManager::AddListener(const std::string& eventName, eng::Listener<const EventData&> listener) {
  tables().eventDataDictionary[eventName].Add(std::move(listener));
}

void EventManager::RemoveListener(const std::string& eventName, const eng::Listener<>& listener) {
  auto& table = tables().eventDictionary;
  auto it = table.find(eventName);
  // Removing under an unknown name is harmless, so callers need not track whether they were added.
  if (it == table.end()) return;
  it->second.Remove(listener);
  if (it->second.empty()) table.erase(it);
}

void EventManager::RemoveListener(const std::string& eventName, const eng::Listener<const EventData&>& listener) {
  auto& table = tables().eventDataDictionary;
  auto it = table.find(eventName);
  if (it == table.end()) return;
  it->second.Remove(listener);
  if (it->second.empty()) table.erase(it);
}

void EventManager::TriggerEvent(const std::string& eventName) {
  auto& table = tables().eventDictionary;
  auto it = table.find(eventName);
  // Raising a name nobody listens to does nothing and logs nothing.
  if (it == table.end()) return;
  // A copy shares the list as it stands; a listener may change or remove the
  // table entry while the raise runs.
  const eng::Delegate<void()> listeners = it->second;
  listeners.Invoke();
}

void EventManager::TriggerEvent(const std::string& eventName, const EventData& eventData) {
  auto& table = tables().eventDataDictionary;
  auto it = table.find(eventName);
  if (it == table.end()) return;
  // Copied for the same reason as in the overload above: erasing the entry must not destroy the
  // list being called.
  const eng::Delegate<void(const EventData&)> listeners = it->second;
  listeners.Invoke(eventData);
}

void EventManager::ClearAllListeners() {
  // A raise already in progress still finishes, because it holds its own list.
  Tables& t = tables();
  t.eventDictionary.clear();
  t.eventDataDictionary.clear();
  t.genericEventDictionary.clear();
  eng::Debug::Log("所有事件监听已清除");
}

std::string EventManager::JoinTypeNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With three names, i = 1 adds the comma and i = 2, the last, adds the word for "and"; a
    // single name gets no separator.
    if (i > 0) text += (i + 1 == names.size()) ? " 和 " : ", ";
    text += names[i];
  }
  return text;
}

void EventManager::LogTypeMismatch(const std::string& eventName, const TypedList& stored) {
  // The message gives the types the name is fixed to, not those the caller passed.
  eng::Debug::LogError("事件 " + eventName + " 参数类型不匹配。期望 " + stored.typeNames() + " 类型。");
}
