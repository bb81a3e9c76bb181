#pragma once
// Whole-file reads and writes of UTF-8 text.
//
// WriteAllText never leaves a half-written file: it writes "<path>.tmp",
// flushes it to the disk (fsync), renames it over `path` and flushes the
// folder, so after a crash at any moment the file holds either the old text or
// the new one. The write is complete when the call returns.
//
// Failures (a missing folder, a full disk) are logged as errors
// ("File: cannot write '<path>'", "File: cannot read '<path>'") and reported
// by the return value; they never throw.

#include <string>
#include <string_view>

namespace eng {

struct File {
  // True for an existing regular file.
  static bool Exists(const std::string& path);
  // The whole file, a leading UTF-8 byte-order mark removed; "" and an error
  // logged when it cannot be read (callers check Exists first).
  static std::string ReadAllText(const std::string& path);
  // Same without logging: false when the file cannot be read.
  static bool TryReadAllText(const std::string& path, std::string& out);
  // Creates or replaces the whole file with `text` (UTF-8, no byte-order
  // mark) through "<path>.tmp" and a rename. The folder must exist.
  static bool WriteAllText(const std::string& path, std::string_view text);
  // Removes the file; nothing happens when there is none.
  static void Delete(const std::string& path);

  // For a save file that does not parse: renames `path` to path + suffix
  // ("PlayerData.json" -> "PlayerData.json.corrupt"), so the next save cannot
  // destroy it, and logs the warning
  //   "File: moved unreadable '<path>' aside to '<new path>'".
  // An earlier file under that name is kept too: the new one then gets a
  // number (".corrupt.1", ".corrupt.2", ...; after 99 the last is replaced).
  // Returns the new path, or "" (and logs an error) when the rename fails or
  // there is no such file. Callers then use their defaults; they need not log.
  static std::string MoveAside(const std::string& path, std::string_view suffix = ".corrupt");
};

}  // namespace eng
