#include "progression/stores/RecordFile.h"

#include "engine/core/Debug.h"
#include "engine/storage/Path.h"
#include "engine/loop/Application.h"

std::string RecordFile::PathFor(std::string_view baseName) {
  return eng::Path::Combine(eng::Application::persistentDataPath(), std::string(baseName) + ".json");
}

void RecordFile::SetAside(const std::string& path, std::string_view owner) {
  const std::string aside = eng::File::MoveAside(path);
  eng::Debug::LogError(std::string(owner) + ":: '" + path + "' could not be read" +
                       (aside.empty() ? std::string() : "; kept as '" + aside + "'") +
                       ". The scene's record is used.");
}

bool RecordFile::Write(const std::string& path, std::string_view text, std::string_view owner) {
  if (eng::File::WriteAllText(path, text)) return true;
  eng::Debug::LogError(std::string(owner) + ":: '" + path +
                       "' was not saved; the record is kept in memory and written again on the next save.");
  return false;
}
