#pragma once
// One save file of a store: the compact JSON text of one record in the
// persistent data folder, "<folder>/<base name>.json", read and written whole
// through the engine's file and record serializer.
//
// Reading: a missing file leaves the record as it is; a file that cannot be
// read or parsed is moved aside ("<name>.json.corrupt", see File::MoveAside)
// and logged, and the record is left as it is, so the next save cannot
// destroy what the player had. Writing goes through File::WriteAllText's
// atomic replace: after a crash the file holds the old or the new text.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/File.h"
#include "engine/storage/json/Json.h"

class RecordFile {
 public:
  enum class Read { Missing, Loaded, Unreadable };

  // The persistent data folder + "/" + baseName + ".json".
  static std::string PathFor(std::string_view baseName);

  // Replaces `record` with the file's record when it parses. `keys`, when
  // given, receives the parsed object, so a caller can tell which keys the
  // file held. `owner` names the store in the log line of an unreadable file.
  template <class T>
  [[nodiscard]] static Read TryLoad(const std::string& path, T& record, std::string_view owner,
                                    nlohmann::json* keys = nullptr) {
    if (!eng::File::Exists(path)) return Read::Missing;
    std::string text;
    nlohmann::json parsed;
    T loaded{};
    if (!eng::File::TryReadAllText(path, text) || !eng::json::Parse(text, parsed) || !parsed.is_object() ||
        !eng::json::FromJson(text, loaded)) {
      SetAside(path, owner);
      return Read::Unreadable;
    }
    record = std::move(loaded);
    if (keys) *keys = std::move(parsed);
    return Read::Loaded;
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
  static void SetAside(const std::string& path, std::string_view owner);
  static bool Write(const std::string& path, std::string_view text, std::string_view owner);
};
