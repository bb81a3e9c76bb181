#pragma once
// The payload of the event bus's EventData events: the event's name and the
// object that raised it.

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class EventData {
 public:
  EventData(std::string eventName, eng::Object* sender) : EventName(std::move(eventName)), Sender(sender) {}

  std::string EventName;
  eng::Ref<eng::Object> Sender;
};
