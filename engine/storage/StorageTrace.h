#pragma once
// One line per write of player data, for the runner's --trace output:
//   "pref <key>=<value>"            a preference set (ints and floats as text)
//   "save file=<name> bytes=<n>"    a save file written whole
// Nothing is traced while no sink is set.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct StorageTrace {
  static void SetSink(std::function<void(std::string_view line)> sink);
  static bool Enabled();
  static void PrefWritten(std::string_view key, std::string_view valueText);
  static void SaveWritten(std::string_view fileName, std::size_t bytes);
};

}  // namespace eng
