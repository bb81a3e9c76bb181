#pragma once
// The key-value preferences behind eng::Prefs.
//
// Each key (an exact, case-sensitive string) holds one typed value: an int, a
// float or a string. A Set of another type replaces the value and its type;
// HasKey is true whatever the type. A Get of a key holding another type reads
// it through the one conversion there is, text holding a number: GetInt takes
// a string of a whole decimal number in the int range ("12"), GetFloat a
// string of a finite number ("0.5"). Any other mismatch (an int read as a
// float, a number read as a string, text that is not a number) gives the
// caller's default and logs it once per key and type; the stored value stays as it is
// until the game sets that key.
//
// Reads are served from an in-memory map loaded when the store opens, so every
// write is visible at once to every reader. Writes go through at once to an
// SQLite database, one table
//     prefs(key TEXT PRIMARY KEY, type TEXT, value)
// in WAL mode with synchronous=NORMAL: each Set / DeleteKey / DeleteAll is its
// own transaction, so a write that returned survives a crash of the process
// (only a power cut can lose the last writes). Keys and values are bound
// parameters of prepared statements, never SQL text. A float is stored as its
// 32-bit pattern (an integer), so it reads back bit-exactly (-0, NaN payloads
// included).
//
// Opening checks the file before anything writes to it: the quick check runs
// before the journal mode is switched, and a database must hold our prefs
// table (or no table at all, as a new one does). A file that is not an SQLite
// database, is damaged, or is another program's database is logged, moved
// aside with its journal files, byte for byte as found (File::MoveAside,
// "<path>.corrupt"), and replaced by an empty database. A row whose type and
// value do not match (and cannot be converted) is logged and left in the
// database untouched; it is replaced only when the game sets that key.
//
// A database that can be read but not written (a read-only file or folder) is
// read and its values are kept; the store says once that nothing will be
// saved and keeps later writes in memory. When no database can be opened at
// all (a missing folder) the failure is logged and the store keeps its values
// in memory only; the game keeps running either way.
//
// A database locked by another process never stalls the caller: a write that
// finds it busy is queued (later writes of the same key replace queued ones),
// logged once, and retried at the next write, at RetryPending and at
// Save; nothing written before is lost. The store's destruction makes a last,
// bounded attempt and logs what could not be saved.
//
// Lines logged (warnings unless noted):
//   "Prefs: cannot read '<path>': <reason>"               before moving it aside
//   "Prefs: cannot open '<path>': <reason>; keeping preferences in memory only"  (error)
//   "Prefs: '<path>' is read-only; preferences changed in this run will not be saved"
//   "Prefs: cannot write '<key>': <reason>"                (error)
//   "Prefs: '<path>' is locked by another program; writes are kept and retried"
//   "Prefs: <n> write(s) could not be saved: '<path>' stayed locked"  (error)
//   "Prefs: skipped unreadable entry '<key>'"              a row of unknown type, left in place
//   "Prefs: '<key>' holds a string, not an int; the default is used"   once per key and type
//
// Each Set is traced (StorageTrace: "pref <key>=<value>").
//
// All members may be called from any thread.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsStore {
 public:
  // The database file at `path` (created when missing). With `readOnly` the
  // file is only read (a read-only data folder). Never null.
  static std::unique_ptr<PrefsStore> OpenFile(const std::string& path, bool readOnly = false);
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
  // Every write is already durable when it returns (or queued, see above);
  // this retries queued writes and folds the WAL journal back into the
  // database file (a passive checkpoint).
  void Save();
  // Retries queued writes, at most a few times a second; cheap when nothing
  // is queued. The frame loop calls it.
  void RetryPending();

  // True while writes reach a database (false after a failed open, and for a
  // read-only database).
  bool HasDatabase() const { return db_ != nullptr && !readOnly_; }
  // True when the values came from a database that cannot be written.
  bool IsReadOnly() const { return readOnly_; }
  // Writes waiting for a locked database.
  std::size_t PendingWrites() const;

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpKind { Set, Delete, DeleteAll };
  struct Op {
    OpKind kind;
    std::string key;
    Value value;
  };
  enum class Flush { Done, Busy, Failed };

  PrefsStore() = default;
  void Open(const std::string& path, bool readOnly);
  bool TryOpen(const std::string& path, bool readOnly, std::string& reason, bool& damaged);
  bool LoadRows(std::string& reason, int& rc);
  void Close();
  void Put(std::string_view key, Value value);
  void Queue(Op op);
  Flush FlushPendingLocked(std::string& error);
  Flush Apply(const Op& op, std::string& error);
  void WarnType(std::string_view key, const char* held, const char* wanted) const;

  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> unreadRows_;  // rows left in the database untouched
  mutable std::set<std::string, std::less<>> typeWarned_;
  std::vector<Op> pending_;
  bool busyLogged_ = false;
  std::chrono::steady_clock::time_point lastRetry_{};
  std::string path_;
  bool readOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace eng
