/*
 * Formats each write as one escaped line and hands it to a single process-wide sink, guarded by a
 * mutex.
 */
#include "engine/storage/StorageTrace.h"

#include <mutex>

namespace eng {

namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

// Keeps one trace line one line: control characters and backslashes escaped.
std::string OneLine(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (static_cast<unsigned char>(c) < 0x20)
      out += '?';
    else
      out += c;
  }
  return out;
}

void Emit(const std::string& line) {
  // The sink runs under the lock, so it must not call back into StorageTrace.
  std::lock_guard lock(SinkMutex());
  if (Sink()) Sink()(line);
}
}  // namespace

void StorageTrace::SetSink(std::function<void(std::string_view line)> sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

bool StorageTrace::Enabled() {
  std::lock_guard lock(SinkMutex());
  return static_cast<bool>(Sink());
}

void StorageTrace::PrefWritten(std::string_view key, std::string_view valueText) {
  // Skips building the text when nobody listens; Emit tests again because the sink may be cleared
  // in between.
  if (!Enabled()) return;
  Emit("pref " + OneLine(key) + "=" + OneLine(valueText));
}

void StorageTrace::SaveWritten(std::string_view fileName, std::size_t bytes) {
  if (!Enabled()) return;
  Emit("save file=" + OneLine(fileName) + " bytes=" + std::to_string(bytes));
}

}  // namespace eng
