#pragma once
// The game log. Every message goes to `logMessageReceived` (tests capture the
// list) and, unless a sink is installed, to standard error.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"

namespace eng {

class Object;

enum class LogType { Error, Assert, Warning, Log, Exception };

std::string_view LogTypeName(LogType t);

struct Debug {
  static void Log(std::string_view msg, Object* context = nullptr);
  static void LogWarning(std::string_view msg, Object* context = nullptr);
  static void LogError(std::string_view msg, Object* context = nullptr);
  static void LogException(std::string_view msg, Object* context = nullptr);

  // When false nothing is written and `logMessageReceived` is not raised.
  static bool logEnabled;
  // (message, stack text - always empty here, type)
  static Delegate<void(std::string, std::string, LogType)> logMessageReceived;

  // Where lines are written besides the delegate; the default writes to
  // standard error. Pass an empty function to write nowhere.
  static void SetSink(std::function<void(LogType, std::string_view)> sink);
  static void ResetSink();
};

}  // namespace eng
