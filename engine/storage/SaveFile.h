#pragma once
// A record kept as one JSON file of the player's data: the mechanism every
// save store of the game reads and writes through.
//
//   eng::SaveFile file(eng::Path::Combine(eng::Application::persistentDataPath(), "ArmoryRocket.json"));
//   switch (file.Load(rocket)) {           // `rocket` is replaced only when the file was read
//     case eng::SaveFile::Result::Missing: Debug::Log("There is no Rocketfiles to load!"); break;
//     ...
//   }
//   file.Save(rocket);                     // the whole record, written as File::WriteAllText does
//
// Load never loses what the player owns:
//   - Loaded: every key of the file was read.
//   - Repaired: the file was read, but some value could not be (a wrong type,
//     an out-of-range number, one bad list element: the field keeps its
//     constructed value, see Json.h), a fixed-size array held more elements
//     than the record keeps, or some key names no field. The file as
//     found is copied aside first ("<path>.original", File::CopyAside), so the
//     next save cannot destroy the player's value, and one warning names the
//     fields and keys:
//       "SaveFile: '<path>' had values that were not read (<names>); the original is kept at '<copy>'"
//   - Missing: there is no file; the record is untouched; nothing is logged
//     (the store logs its own line).
//   - Corrupt: the text is not a JSON object; the file is moved aside
//     ("<path>.corrupt", File::MoveAside, which logs) and the record is untouched.
//   - Unreadable: the file is there but cannot be read (permission, an I/O
//     error, a folder in its place, more than kMaxBytes: far beyond any save
//     the game writes, so it is never read into memory). It is not corrupt: it stays as it is, the
//     record is untouched, and no save of this path is made for the rest of the
//     run, so the player's file is never replaced by defaults. Logged as an error:
//       "SaveFile: cannot read '<path>': <reason>; it is left as it is and will not be saved in this run"
//
// Save writes the whole record and reports success; it writes nothing (and
// returns false) for a path that was unreadable in this run, and while the
// run's data folder is read-only (BeginRun). Each write is traced by
// File::WriteAllText ("save file=<name> bytes=<n>").
//
// Files are read and written on the calling thread; the run state may be
// used from any thread.

#include <cstddef>
#include <string>

#include "engine/storage/json/Json.h"

namespace eng {

class SaveFile {
 public:
  enum class Result { Loaded, Repaired, Missing, Corrupt, Unreadable };
  // The largest save file read (4 MiB); a larger one is refused unread.
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  explicit SaveFile(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // `document`, when given, receives the file's parsed object whenever the
  // record was read (Loaded or Repaired), so a store can tell which keys the
  // file held.
  template <class T>
  [[nodiscard]] Result Load(T& record, eng::JsonValue* document = nullptr) const {
    std::string text;
    const Result read = ReadText(text);
    if (read != Result::Loaded) return read;
    T loaded{};
    json::ReadReport report;
    if (!json::FromJson(text, loaded, &report)) return SetAsideCorrupt();
    record = std::move(loaded);
    if (document) (void)json::Parse(text, *document);
    return report.clean() ? Result::Loaded : KeepOriginal(report);
  }

  template <class T>
  bool Save(const T& record) const {
    return SaveText(json::ToJson(record));
  }
  // Save for a record already turned into its text.
  bool SaveText(const std::string& text) const;

  // True when Save would write now.
  bool CanSave() const;

  // For a store that read the file and then repaired a value it held (a
  // level beyond what the game can mean, an index outside the catalogue):
  // the file as found is copied aside ("<path>.original") before the next
  // save replaces it, and one warning names the repairs:
  //   "SaveFile: '<path>' had values that were repaired (<what>); the original is kept at '<copy>'"
  // Without a copy the path is not saved in this run. Nothing happens when
  // there is no file.
  void KeepRepaired(const std::string& what) const;

  // A new run of the game: forgets the paths refused in an earlier run and
  // states whether the data folder can be written at all.
  static void BeginRun(bool readOnly);
  static bool ReadOnly();

 private:
  Result ReadText(std::string& text) const;
  Result SetAsideCorrupt() const;
  Result KeepOriginal(const json::ReadReport& report) const;
  void KeepCopy(const std::string& names, const char* done) const;

  std::string path_;
};

}  // namespace eng
