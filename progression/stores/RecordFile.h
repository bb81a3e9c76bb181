#pragma once
// One save file of a store: the compact JSON text of one record in the
// persistent data folder, "<folder>/<base name>.json", read and written whole
// through the engine's save-file mechanism (eng::SaveFile).
//
// Reading: a missing file leaves the record as it is; a file that does not
// parse is moved aside ("<name>.json.corrupt") and a file that cannot be read
// is left untouched and not written in this run; in both cases the record is
// left as it is, so the next save cannot destroy what the player had. A file
// whose values were partly unreadable is read and its original kept aside.
// Writing is the engine's atomic replace: after a crash the file holds the old
// or the new text.

#include <string>
#include <string_view>

#include "engine/storage/SaveFile.h"

class RecordFile {
 public:
  enum class Read { Missing, Loaded, Unreadable };

  // The persistent data folder + "/" + baseName + ".json".
  static std::string PathFor(std::string_view baseName);

  // Replaces `record` with the file's record when it was read. `keys`, when
  // given, receives the parsed object, so a caller can tell which keys the
  // file held. `owner` names the store in the log line of a file not read.
  template <class T>
  [[nodiscard]] static Read TryLoad(const std::string& path, T& record, std::string_view owner,
                                    eng::JsonValue* keys = nullptr) {
    switch (eng::SaveFile(path).Load(record, keys)) {
      case eng::SaveFile::Result::Missing: return Read::Missing;
      case eng::SaveFile::Result::Loaded:
      case eng::SaveFile::Result::Repaired: return Read::Loaded;
      case eng::SaveFile::Result::Corrupt:
      case eng::SaveFile::Result::Unreadable: break;
    }
    LogNotRead(path, owner);
    return Read::Unreadable;
  }

  // Writes the record's text; false (logged) when the file could not be
  // written. `text`, when given, receives the text.
  template <class T>
  [[nodiscard]] static bool TrySave(const std::string& path, const T& record, std::string_view owner,
                                    std::string* text = nullptr) {
    std::string out = eng::json::ToJson(record);
    const bool ok = Write(path, out, owner);
    if (text) *text = std::move(out);
    return ok;
  }

 private:
  static void LogNotRead(const std::string& path, std::string_view owner);
  static bool Write(const std::string& path, const std::string& text, std::string_view owner);
};
