#pragma once
// The debug lock's password is a setting, not a value built into the game:
// the environment variable BOMBRUN_DEBUG_PASSWORD when it is set, else the
// key "debugPassword" of "settings.json" in the player-data folder when the
// file holds it, else the default of the lock's data asset. An empty
// password opens nothing, and neither does a settings file that cannot be
// read (it is named in a warning). The password is never logged, shown or
// written anywhere.

#include <optional>
#include <string>
#include <string_view>

class DebugPasswordSetting {
 public:
  DebugPasswordSetting() = delete;

  static constexpr const char* kEnvironmentVariable = "BOMBRUN_DEBUG_PASSWORD";
  static constexpr const char* kSettingsFileName = "settings.json";
  static constexpr const char* kSettingsKey = "debugPassword";

  // What a settings file says about the password.
  struct FileSetting {
    bool broken = false;               // there but not readable as a JSON object with a text value
    std::optional<std::string> value;  // the key's value when present
  };

  // The password in force now, read from the environment and the settings
  // file; `assetDefault` when neither gives one.
  static std::string Resolve(const std::string& assetDefault);
  // The rule of Resolve on given sources: `environment` null when unset.
  static std::string Choose(const char* environment, const FileSetting& file, const std::string& assetDefault);
  // Reads the settings file at `path` (a missing file is no setting).
  static FileSetting ReadFile(const std::string& path);
  // "<player-data folder>/settings.json".
  static std::string SettingsFilePath();

  // Exact and case-sensitive; the time taken depends only on the lengths.
  // An empty expected password matches nothing.
  static bool Matches(std::string_view typed, std::string_view expected);
};
