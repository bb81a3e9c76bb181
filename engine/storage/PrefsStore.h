#pragma once
// The key-value preferences behind eng::Prefs.
//
// Each key (an exact, case-sensitive string) holds one typed value: an int, a
// float or a string. A Set of another type replaces the value and its type;
// HasKey is true whatever the type. A Get of a key holding another type reads
// it through the conversions there are: GetInt takes a float holding a whole
// number in the int range (1234.0) and a string of one ("12", "1234.0");
// GetFloat a string of a finite number ("0.5"). Any other mismatch (an int
// read as a float, a number read as a string, text that is not a number)
// gives the caller's default and logs it once per key and type; the stored
// value stays as it is until the game sets that key.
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
// Rows not in that form (an int kept as text or as a real, a float kept as a
// real or text, a type name the store does not know) are read by what they
// hold where that is certain (a whole number as an int, a real as a float,
// text as a string, logged once) and otherwise left unread and logged. Before
// anything writes over or deletes such a row, or writes a key under another
// type than its row holds, the row as found (key, type, value) is copied into
//     prefs_aside(key, type, value, reason)
// in the same database (once per distinct row), so no stored value is lost
// to a rewrite. KeepAside copies a row on the game's request (a stored value
// the game repaired).
//
// Opening checks the file before anything writes to it: the quick check runs
// before the journal mode is switched, and a database must hold our prefs
// table (or no table at all, as a new one does). A journal ("-wal") that does
// not belong to the database is moved aside alone first ("<path>-wal.corrupt",
// with its "-shm"); the database itself is moved aside only when it fails its
// checks without that journal. A file that is not an SQLite database, is
// damaged, or is another program's database is logged, moved aside with its
// journal files, byte for byte as found (File::MoveAside, "<path>.corrupt"),
// and replaced by an empty database.
//
// A database that can be read but not written (a read-only file, folder or
// file system, no permission, a full disk, no free inodes) is read and its
// values are kept; the store says once why nothing will be saved and keeps
// later writes in memory. When no database can be opened at all (a missing
// folder) the failure is logged and the store keeps its values in memory
// only; the game keeps running either way.
//
// A database locked by another program when the store opens is not replaced
// by defaults: the store says so, reads nothing yet and reports
// WaitingForDatabase(); its owner retries (TryOpenAgain, never waiting) while
// the game keeps running and starts the game once the values are read.
//
// A database locked later never stalls the caller: a write that finds it busy
// is queued (later writes of the same key replace queued ones), logged once,
// and retried at the next write, at RetryPending and at Save; nothing written
// before is lost. The store's destruction makes a last, bounded attempt and
// logs what could not be saved.
//
// Lines logged (warnings unless noted):
//   "Prefs: cannot read '<path>': <reason>"               before moving it aside
//   "Prefs: cannot open '<path>': <reason>; keeping preferences in memory only"  (error)
//   "Prefs: '<path>' is read-only; preferences changed in this run will not be saved"
//   "Prefs: '<path>' cannot be written (<cause>); preferences changed in this run will not be saved"
//   "Prefs: '<path>' is locked by another program; the game waits for it before reading the player's progress"
//   "Prefs: '<path>' is free again; the player's progress is read"  (info)
//   "Prefs: cannot write '<key>': <reason> (<cause>)"      (error; the cause when the disk shows one)
//   "Prefs: '<path>' is locked by another program; writes are kept and retried"
//   "Prefs: <n> write(s) could not be saved: '<path>' stayed locked"  (error)
//   "Prefs: skipped unreadable entry '<key>'"              a row that cannot be read, left in place
//   "Prefs: '<key>' is stored as <type> '<value>'; read as <an int|a float|a string>"
//   "Prefs: '<key>' holds a string, not an int; the default is used"   once per key and type
//
// Each Set is traced (StorageTrace: "pref <key>=<value>"). A Set of the value
// and type the key's row already holds (read at open or written since, in the
// store's own form, nothing queued) is not written again: the row stays as it
// is, durable, and the write costs no flush of the disk.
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

  // Copies the key's stored row aside (see above) with `reason`, before the
  // game writes a repaired value over it; nothing when there is no such row
  // or no writable database.
  void KeepAside(std::string_view key, std::string_view reason);

  // True while the database that was locked at open has not been read yet.
  bool WaitingForDatabase() const;
  // One attempt, never waiting, to open the database that was locked at open;
  // true once it is open and read (and for a store that was not waiting).
  bool TryOpenAgain();

  // True while writes reach a database (false after a failed open, while
  // waiting for a locked one, and for a read-only database).
  bool HasDatabase() const { return db_ != nullptr && !readOnly_; }
  // True when the values came from a database that cannot be written.
  bool IsReadOnly() const { return readOnly_; }
  // Writes waiting for a locked database.
  std::size_t PendingWrites() const;

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpKind { Set, Delete, DeleteAll, Aside };
  struct Op {
    OpKind kind;
    std::string key;
    Value value;
    std::string aside;  // copy the stored row aside first, with this reason
  };
  // How a row was found on disk: in the store's own form of its type, or not
  // (then it is copied aside before it is replaced).
  enum class RowForm { Int, Float, String, Other };
  enum class Flush { Done, Busy, Failed };

  // Why an attempt to open failed.
  struct OpenFailure {
    std::string reason;
    bool damaged = false;         // the file's content is at fault
    bool foreignWal = false;      // the journal belongs to another database
    bool busy = false;            // another program holds a lock
    bool writeFailed = false;     // read and checked, but could not be prepared for writing
    bool journalSuspect = false;  // the journal may be what is at fault
    int code = 0;                 // the SQLite result code
    int sysErrno = 0;             // the system's error behind it, when known
  };

  PrefsStore() = default;
  void Open(const std::string& path, bool readOnly);
  bool TryOpen(const std::string& path, bool readOnly, OpenFailure& failure);
  bool PrepareWrites(long long id, OpenFailure& failure);
  bool LoadRows(std::string& reason, int& rc);
  void SayNotSaved(const std::string& cause);
  std::string AsideReasonFor(std::string_view key, const Value& value) const;
  std::string WriteError() const;
  static bool TextAsInt(const std::string& s, int& out);
  static bool TextAsFloat(const std::string& s, float& out);
  void Close();
  void Put(std::string_view key, Value value);
  bool AlreadyStored(std::string_view key, const Value& value) const;
  void Queue(Op op);
  Flush FlushPendingLocked(std::string& error);
  Flush Apply(const Op& op, std::string& error);
  void WarnType(std::string_view key, const char* held, const char* wanted) const;

  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> unreadRows_;         // rows left in the database untouched
  std::map<std::string, RowForm, std::less<>> rowForms_;  // the form of each row in the database
  // Keys whose row is known to hold their value as it is in memory, in the
  // store's own form: read so at open or written since. A Set of that same
  // value writes nothing (the row already holds it).
  std::set<std::string, std::less<>> onDisk_;
  bool waiting_ = false;  // locked at open: nothing read yet
  bool askedReadOnly_ = false;
  int busyMs_ = 500;              // how long an open may wait for another program's lock; retries never wait
  std::string notWritableCause_;  // why a database that was read cannot be written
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
  sqlite3_stmt* aside_ = nullptr;
};

}  // namespace eng
