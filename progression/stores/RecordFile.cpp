/*
 * Supplies the untemplated half of the record store: the file path, the text write and the error
 * lines behind TryLoad and TrySave.
 */
#include "progression/stores/RecordFile.h"

#include "engine/core/Debug.h"
#include "engine/loop/Application.h"
#include "engine/storage/Path.h"

std::string RecordFile::PathFor(std::string_view baseName) {
  return eng::Path::Combine(eng::Application::persistentDataPath(), std::string(baseName) + ".json");
}

void RecordFile::LogNotRead(const std::string& path, std::string_view owner) {
  eng::Debug::LogError(std::string(owner) + ":: '" + path + "' could not be read. The scene's record is used.");
}

bool RecordFile::Write(const std::string& path, const std::string& text, std::string_view owner) {
  // The result travels back through TrySave, so a caller can hold back its success message.
  if (eng::SaveFile(path).SaveText(text)) return true;
  eng::Debug::LogError(std::string(owner) + ":: '" + path +
                       "' was not saved; the record is kept in memory and written again on the next save.");
  return false;
}
