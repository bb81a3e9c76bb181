/*
 * Sends each log message first to one replaceable sink and then to the delegate's listeners. The
 * four Log functions differ only in the type they pass to Write and ignore their context object.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace eng {

namespace {
void DefaultSink(LogType t, std::string_view msg) {
  // A string_view need not end in a null character, so each text is printed with its length as the
  // precision.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(t).size()), LogTypeName(t).data(),
               static_cast<int>(msg.size()), msg.data());
}
// Built on first use, so it is ready even for a message logged during another file's static
// initialisation.
std::function<void(LogType, std::string_view)>& Sink() {
  static std::function<void(LogType, std::string_view)> sink = DefaultSink;
  return sink;
}
void Write(LogType type, std::string_view msg) {
  if (!Debug::logEnabled) return;
  // An empty sink is skipped, but the listeners below still get the message.
  if (auto& sink = Sink()) sink(type, msg);
  Debug::logMessageReceived.Invoke(std::string(msg), std::string(), type);
}
}  // namespace

bool Debug::logEnabled = true;
Delegate<void(std::string, std::string, LogType)> Debug::logMessageReceived;

std::string_view LogTypeName(LogType t) {
  switch (t) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Debug::Log(std::string_view msg, Object*) { Write(LogType::Log, msg); }
void Debug::LogWarning(std::string_view msg, Object*) { Write(LogType::Warning, msg); }
void Debug::LogError(std::string_view msg, Object*) { Write(LogType::Error, msg); }
void Debug::LogException(std::string_view msg, Object*) { Write(LogType::Exception, msg); }
void Debug::SetSink(std::function<void(LogType, std::string_view)> sink) { Sink() = std::move(sink); }
void Debug::ResetSink() { Sink() = DefaultSink; }

}  // namespace eng
