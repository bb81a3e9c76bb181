#include "engine/device/native/RemoteValuesFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace eng::native {

bool RemoteValuesFile::Parse(std::string_view text, std::map<std::string, std::string>& out, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "remote values: not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "remote values: expected a JSON object of key to value";
    return false;
  }
  out.clear();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (v.is_string())
      out[it.key()] = v.get<std::string>();
    else if (v.is_null())
      Debug::LogWarning("remote values: '" + it.key() + "' is null; skipped");
    else
      out[it.key()] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return true;
}

bool RemoteValuesFile::Load(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "remote values: cannot read " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!Parse(ss.str(), out, error)) {
    error += " (" + path + ")";
    return false;
  }
  return true;
}

}  // namespace eng::native
