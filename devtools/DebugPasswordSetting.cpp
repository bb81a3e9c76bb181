/*
 * Finds the debug password in force and compares typed text with it. Resolve asks the environment
 * first, reads the settings file only when the variable is unset, and leaves the decision to
 * Choose. Nothing is cached, so each Resolve looks at its sources again. A broken file ends as an
 * empty password, which Matches refuses.
 */
#include "devtools/DebugPasswordSetting.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/loop/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/json/Json.h"

namespace {
// The limit handed to File::Read, 65536 bytes.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
}  // namespace

std::string DebugPasswordSetting::SettingsFilePath() {
  return eng::Path::Combine(eng::Path::GetDirectoryName(eng::Application::persistentDataPath()), kSettingsFileName);
}

DebugPasswordSetting::FileSetting DebugPasswordSetting::ReadFile(const std::string& path) {
  FileSetting setting;
  std::string text;
  const eng::FileRead read = eng::File::Read(path, text, kMaxSettingsBytes);
  // A missing file is normal and leaves the setting empty without a warning, so the asset's
  // default applies. Any other failed read marks it broken.
  if (read.status == eng::FileRead::Status::Missing) return setting;
  eng::JsonValue doc;
  if (!read || !eng::json::Parse(text, doc) || !doc.is_object()) {
    setting.broken = true;
  } else if (auto it = doc.find(kSettingsKey); it != doc.end()) {
    if (it->is_string())
      setting.value = it->get<std::string>();
    else
      setting.broken = true;
  }
  if (setting.broken)
    eng::Debug::LogWarning("DebugModeSecurity: the settings file '" + path +
                           "' cannot be read as a JSON object with a text \"" + kSettingsKey +
                           "\"; the debug lock stays closed.");
  return setting;
}

std::string DebugPasswordSetting::Choose(const char* environment, const FileSetting& file,
                                         const std::string& assetDefault) {
  if (environment) return environment;
  // Broken is tested before the value so that a damaged file closes the lock and does not fall
  // back to the asset's default.
  if (file.broken) return {};
  if (file.value) return *file.value;
  return assetDefault;
}

std::string DebugPasswordSetting::Resolve(const std::string& assetDefault) {
  const char* environment = std::getenv(kEnvironmentVariable);
  // The environment wins; the file is read only when it decides.
  const FileSetting file = environment ? FileSetting{} : ReadFile(SettingsFilePath());
  return Choose(environment, file, assetDefault);
}

bool DebugPasswordSetting::Matches(std::string_view typed, std::string_view expected) {
  if (expected.empty()) return false;
  const std::size_t n = typed.size() > expected.size() ? typed.size() : expected.size();
  // Different lengths count as a difference from the start, and the loop still runs over the
  // longer text: "ab" against "abc" starts at 1 and makes three rounds. There is no early exit, so
  // the time does not show where the texts differ.
  unsigned difference = typed.size() == expected.size() ? 0u : 1u;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
    const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
    difference |= static_cast<unsigned>(a ^ b);
  }
  return difference == 0;
}
