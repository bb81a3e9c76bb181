#pragma once
// Whole-file reads and writes of UTF-8 text.
//
// WriteAllText never leaves a half-written file: it writes a temporary file
// of its own beside `path` ("<path>.tmp-<process>-<n>", a new name for every
// write, so two writers never share one), flushes it to the disk (fsync),
// renames it over `path` and flushes the folder, so after a crash at any
// moment the file holds either the old text or a whole new one. The write is
// complete when the call returns. Each write is traced (StorageTrace:
// "save file=<name> bytes=<n>").
//
// Failures (a missing folder, a full disk) are logged as errors
// ("File: cannot write '<path>'", "File: cannot read '<path>'") and reported
// by the return value; they never throw.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace eng {

// The outcome of File::Read.
struct FileRead {
  enum class Status {
    Ok,
    Missing,     // nothing at the path
    NotAFile,    // a folder, a pipe, a device...
    TooLarge,    // more bytes than the caller allows
    Unreadable,  // permission, an I/O error
  };
  Status status = Status::Ok;
  std::string reason;  // for people: "no such file", "Permission denied", ...
  explicit operator bool() const { return status == Status::Ok; }
};

struct File {
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // Reads a whole regular file, a leading UTF-8 byte-order mark removed. A
  // pipe or a device is refused at once (it is never waited on), and so is a
  // file of more than `maxBytes` bytes. `out` is untouched on failure.
  [[nodiscard]] static FileRead Read(const std::string& path, std::string& out, std::size_t maxBytes = kNoLimit);

  // True for an existing regular file.
  static bool Exists(const std::string& path);
  // The whole file, a leading UTF-8 byte-order mark removed; "" and an error
  // logged when it cannot be read (callers check Exists first).
  static std::string ReadAllText(const std::string& path);
  // Same without logging: false when the file cannot be read.
  [[nodiscard]] static bool TryReadAllText(const std::string& path, std::string& out);
  // Creates or replaces the whole file with `text` (UTF-8, no byte-order
  // mark) through a temporary file and a rename. The folder must exist.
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
  // Like MoveAside, but the file stays where it is and a byte-identical copy
  // is written beside it (written whole, as WriteAllText does). When the last
  // copy under that suffix already holds the same bytes, no new one is made.
  // Returns the copy's path (the caller says why it was kept), or "" (and
  // logs an error).
  static std::string CopyAside(const std::string& path, std::string_view suffix);

  // Removes temporary files that writers killed mid-write left in `folder`
  // (names with ".tmp-" or ending in ".tmp"). Only the folder's owner calls
  // it, while no write of its own is under way.
  static void RemoveStaleTemporaries(const std::string& folder);
};

}  // namespace eng
