/*
 * Turns a JSON object, given as text or as a file, into a flat map of key to text. Load reads the
 * file and hands its text to Parse, and both report failure by returning false with a message in
 * error.
 */
#include "engine/device/native/RemoteValuesFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/storage/File.h"
#include "engine/storage/json/Json.h"

namespace eng::native {

bool RemoteValuesFile::Parse(std::string_view text, std::map<std::string, std::string>& out, std::string& error) {
  eng::JsonValue doc;
  if (!json::Parse(text, doc)) {
    error = "remote values: not valid JSON (or nested deeper than " + std::to_string(json::kMaxNesting) + " levels)";
    return false;
  }
  if (!doc.is_object()) {
    error = "remote values: expected a JSON object of key to value";
    return false;
  }
  // Cleared only once the document is known to be an object, so a failed parse leaves the caller's
  // map as it was.
  out.clear();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    // Strings bypass dump, which would add quotes: "on" is stored as on, while 3 goes through dump
    // and becomes 3.
    if (v.is_string())
      out[it.key()] = v.get<std::string>();
    else if (v.is_null())
      Debug::LogWarning("remote values: '" + it.key() + "' is null; skipped");
    else
      out[it.key()] = v.dump(-1, ' ', false, eng::JsonValue::error_handler_t::replace);
  }
  return true;
}

bool RemoteValuesFile::Load(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
  std::string text;
  if (const FileRead read = File::Read(path, text, kMaxBytes); !read) {
    error = "remote values: cannot read " + path + ": " + read.reason;
    return false;
  }
  if (!Parse(text, out, error)) {
    error += " (" + path + ")";
    return false;
  }
  return true;
}

}  // namespace eng::native
