#pragma once
// Reads a JSON object of remote-configuration values (the runner's --remote
// file). Strings are kept as they are; numbers and booleans become their JSON
// text ("3", "0.5", "true"); nested objects and arrays become their compact
// JSON text; null entries are skipped with a warning.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace eng::native {

struct RemoteValuesFile {
  // A remote-values file is a small object; anything larger is refused.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  // False with a message in `error` when the text is not a JSON object (or
  // nests deeper than the JSON reader allows).
  static bool Parse(std::string_view text, std::map<std::string, std::string>& out, std::string& error);
  // Reads only a regular file of at most kMaxBytes; a pipe or a device is
  // refused at once.
  static bool Load(const std::string& path, std::map<std::string, std::string>& out, std::string& error);
};

}  // namespace eng::native
