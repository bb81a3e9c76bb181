#pragma once
// The key-value preferences behind eng::Prefs.
//
// Each key (an exact, case-sensitive string) holds one typed value: an int, a
// float or a string. A Set of another type replaces the value and its type; a
// Get of a key holding another type returns the caller's default; HasKey is
// true whatever the type.
//
// Reads are served from an in-memory map loaded when the store opens, so every
// write is visible at once to every reader. Writes go through at once to an
// SQLite database, one table
//     prefs(key TEXT PRIMARY KEY, type TEXT, value)
// in WAL mode with full sync: each Set / DeleteKey / DeleteAll is its own
// transaction, so a write that returned survives a crash of the process (and
// of the machine). Keys and values are bound parameters of prepared
// statements, never SQL text. A float is stored as its 32-bit pattern (an
// integer), so it reads back bit-exactly (-0, NaN payloads included).
//
// Opening: a file that is not an SQLite database of ours, or is damaged, is
// logged, moved aside (File::MoveAside, "<path>.corrupt") and replaced by an
// empty database. When no database can be opened at all (a missing or
// read-only folder) the failure is logged and the store keeps its values in
// memory only; the game keeps running either way. A failed write is logged and
// the value is still kept in memory.
//
// Lines logged (warnings unless noted):
//   "Prefs: cannot read '<path>': <reason>"               before moving it aside
//   "Prefs: cannot open '<path>': <reason>; keeping preferences in memory only"  (error)
//   "Prefs: cannot write '<key>': <reason>"                (error)
//   "Prefs: skipped unreadable entry '<key>'"              a row of unknown type
//
// All members may be called from any thread.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsStore {
 public:
  // The database file at `path` (created when missing). Never null.
  static std::unique_ptr<PrefsStore> OpenFile(const std::string& path);
  // A private in-memory database (":memory:") through the same code; for tests.
  static std::unique_ptr<PrefsStore> OpenInMemory();
  // Values kept in memory only, without any database.
  static std::unique_ptr<PrefsStore> MemoryOnly();

  ~PrefsStore();  // uninstalls itself from Prefs when it is the installed store
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every write is already durable when it returns; this only folds the WAL
  // journal back into the database file (a passive checkpoint).
  void Save();

  // True while writes reach a database (false after a failed open).
  bool HasDatabase() const { return db_ != nullptr; }

 private:
  using Value = std::variant<int, float, std::string>;
  PrefsStore() = default;
  void Open(const std::string& path);
  bool TryOpen(const std::string& path, std::string& reason, bool& damaged);
  void Close();
  void Put(std::string_view key, Value value);
  void Log(const std::string& what) const;

  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace eng
