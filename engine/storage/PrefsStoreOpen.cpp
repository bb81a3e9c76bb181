// Opening the preferences database: the checks before anything writes to it,
// the journal or database set aside, the fallback to reading only, the wait
// for a database locked at start, and the rows read into memory.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/storage/DiskFault.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/PrefsSql.h"
#include "engine/storage/PrefsStore.h"

namespace eng {

namespace {

using namespace prefs_sql;

// Runs a query of one text or integer cell; false when it fails.
bool QueryOne(sqlite3* db, const char* sql, std::string& text, sqlite3_int64* number, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    text = ColumnText(st, 0);
    if (number) *number = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_ROW;
}

// The database's own id as the file on disk holds it (header bytes 60-63),
// before any journal is applied; 0 when unknown.
std::uint32_t IdOnDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  unsigned char b[4] = {};
  const bool ok = ::pread(fd, b, sizeof b, 60) == static_cast<ssize_t>(sizeof b);
  ::close(fd);
  return ok ? (std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3]) : 0;
}

// "file:" URI of a path, for opening a database on read-only media.
std::string ImmutableUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

std::string FolderOf(const std::string& path) {
  std::string dir = Path::GetDirectoryName(path);
  return dir.empty() ? std::string(".") : dir;
}

// A stored value for the log line of a row read by what it holds.
std::string Shown(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: return std::to_string(sqlite3_column_double(st, col));
    case SQLITE_NULL: return "NULL";
    default: return ColumnText(st, col);
  }
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path, bool readOnly) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  store->Open(path, readOnly);
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() { return OpenFile(kInMemory); }

std::unique_ptr<PrefsStore> PrefsStore::MemoryOnly() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

void PrefsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  sqlite3_finalize(aside_);
  upsert_ = delete_ = deleteAll_ = aside_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefsStore::Open(const std::string& path, bool readOnly) {
  path_ = path;
  askedReadOnly_ = readOnly;
  const bool retry = waiting_;
  waiting_ = false;
  OpenFailure failure;
  const auto reset = [&] {
    Close();
    values_.clear();
    unreadRows_.clear();
    rowForms_.clear();
    onDisk_.clear();
    readOnly_ = false;
  };
  const auto opened = [&](const std::string& cause) {
    if (retry) Debug::Log("Prefs: '" + path + "' is free again; the player's progress is read");
    if (readOnly_) SayNotSaved(cause);
    return true;
  };
  if (TryOpen(path, readOnly, failure)) {
    opened(notWritableCause_);
    return;
  }
  reset();
  if (failure.busy) {
    // The player's progress is there but cannot be read yet: never start on
    // defaults, wait for it.
    waiting_ = true;
    if (!retry)
      Debug::LogWarning("Prefs: '" + path +
                        "' is locked by another program; the game waits for it before reading the player's progress");
    return;
  }
  if (failure.writeFailed) {
    // Read and sound, but it cannot be prepared for writing (a full disk, no
    // free inodes, no permission): read it as it stands.
    const std::string cause = DiskFault::Explain(FolderOf(path), failure.sysErrno, failure.reason);
    if (TryOpen(path, true, failure)) {
      opened(cause);
      return;
    }
    reset();
  }
  if (failure.damaged && path != kInMemory && !readOnly) {
    Debug::LogWarning("Prefs: cannot read '" + path + "': " + failure.reason);
    if (failure.journalSuspect && File::Exists(path + "-wal")) {
      // The journal first, alone: the database is set aside only when it
      // fails its own checks without it.
      const bool moved = !File::MoveAside(path + "-wal").empty();
      if (File::Exists(path + "-shm")) File::MoveAside(path + "-shm");
      if (moved && TryOpen(path, readOnly, failure)) {
        opened(notWritableCause_);
        return;
      }
      reset();
      if (moved && failure.damaged) Debug::LogWarning("Prefs: cannot read '" + path + "': " + failure.reason);
    }
    if (failure.damaged) {
      const std::string aside = File::MoveAside(path);
      if (!aside.empty()) {
        // The journal files belong to the set-aside database; they go with it.
        for (const char* side : {"-wal", "-shm"}) std::rename((path + side).c_str(), (aside + side).c_str());
        if (TryOpen(path, readOnly, failure)) {
          opened(notWritableCause_);
          return;
        }
        reset();
      }
    }
  }
  std::string reason = failure.reason;
  if (path != kInMemory && failure.sysErrno != 0) {
    // The cause behind SQLite's words: a permission, a full disk...
    const std::string cause = DiskFault::Explain(FolderOf(path), failure.sysErrno);
    if (!cause.empty() && cause != reason) reason += " (" + cause + ")";
  }
  Debug::LogError("Prefs: cannot open '" + path + "': " + reason + "; keeping preferences in memory only");
}

void PrefsStore::SayNotSaved(const std::string& cause) {
  if (askedReadOnly_ || cause.empty() || cause == "the file system is read-only")
    Debug::LogWarning("Prefs: '" + path_ + "' is read-only; preferences changed in this run will not be saved");
  else
    Debug::LogWarning("Prefs: '" + path_ + "' cannot be written (" + cause +
                      "); preferences changed in this run will not be saved");
}

bool PrefsStore::WaitingForDatabase() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

bool PrefsStore::TryOpenAgain() {
  std::lock_guard lock(mutex_);
  if (!waiting_) return true;
  // Writes made while waiting are kept and land on top of what is read.
  std::vector<Op> queued = std::move(pending_);
  pending_.clear();
  busyMs_ = 0;
  Open(path_, askedReadOnly_);
  if (waiting_) {
    pending_ = std::move(queued);
    return false;
  }
  for (const Op& op : queued) {
    // What was read for these keys is no longer what memory holds.
    if (op.kind == OpKind::DeleteAll)
      onDisk_.clear();
    else
      onDisk_.erase(op.key);
    if (op.kind == OpKind::Set) values_[op.key] = op.value;
    if (op.kind == OpKind::Delete) values_.erase(op.key);
    if (op.kind == OpKind::DeleteAll) values_.clear();
  }
  if (db_ && !readOnly_) {
    for (Op& op : queued) {
      if (op.kind == OpKind::Set) op.aside = AsideReasonFor(op.key, op.value);
      Queue(std::move(op));
    }
    std::string error;
    if (FlushPendingLocked(error) == Flush::Failed) Debug::LogError("Prefs: cannot write queued preferences: " + error);
  }
  return true;
}

bool PrefsStore::TryOpen(const std::string& path, bool readOnly, OpenFailure& failure) {
  failure = {};
  readOnly_ = readOnly;
  notWritableCause_.clear();
  const auto fail = [&](int code) {
    failure.code = code;
    failure.reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (db_ && failure.sysErrno == 0) failure.sysErrno = sqlite3_system_errno(db_);
    failure.busy = IsBusy(code);
    failure.damaged = !IsEnvironmentError(code);
    failure.journalSuspect = failure.damaged;
    return false;
  };
  const auto foreign = [&](std::string why, bool journal) {
    failure.reason = std::move(why);
    failure.damaged = true;
    failure.journalSuspect = journal;
    return false;
  };
  int rc = SQLITE_OK;
  std::string text;
  // As asked; then, when the file or its folder turns out not writable, only
  // reading; then, for a WAL database whose shared-memory file cannot be made
  // in a read-only folder, reading the file as it stands.
  enum class Mode { Asked, ReadOnly, Immutable };
  for (Mode mode : {Mode::Asked, Mode::ReadOnly, Mode::Immutable}) {
    if (mode != Mode::Asked) {
      const int code = rc & 0xff;
      // A full disk or a failed shared-memory file shows as an I/O error.
      const bool notWritable = code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM ||
                               code == SQLITE_FULL || code == SQLITE_IOERR;
      if (path == kInMemory || !notWritable || (mode == Mode::ReadOnly && readOnly_)) continue;
      if (mode == Mode::Immutable && !File::Exists(path)) break;
      if (mode == Mode::ReadOnly && !readOnly_) {
        const int err = db_ ? sqlite3_system_errno(db_) : 0;
        notWritableCause_ = DiskFault::Explain(FolderOf(path), err, "read-only");
      }
      sqlite3_close_v2(db_);
      db_ = nullptr;
      readOnly_ = true;
    }
    if (mode == Mode::Immutable)
      rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    else
      rc = sqlite3_open_v2(path.c_str(), &db_,
                           readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) continue;
    // Nothing may change the file before it is known to be ours: a database
    // set aside must be byte for byte what was found, its journal unapplied.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, busyMs_);
    if (QueryOne(db_, "PRAGMA quick_check", text, nullptr, rc)) break;
    if (rc == SQLITE_ROW) rc = SQLITE_CORRUPT;
    if (!IsEnvironmentError(rc)) break;
  }
  if (rc != SQLITE_ROW) return fail(rc);
  if (text != "ok") return foreign("database is damaged", true);

  // Ours holds the prefs table with its three columns; a new database holds nothing.
  sqlite3_int64 tables = 0;
  if (!QueryOne(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", text, &tables, rc)) return fail(rc);
  sqlite3_int64 columns = 0;
  if (!QueryOne(db_, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'type', 'value')", text,
                &columns, rc))
    return fail(rc);
  if (tables > 0 && columns != 3) return foreign("not a preferences database", false);

  // A journal from another database shows another id than the file's own.
  sqlite3_int64 id = 0;
  if (!QueryOne(db_, "PRAGMA user_version", text, &id, rc)) return fail(rc);
  const std::uint32_t onDisk = path == kInMemory ? 0 : IdOnDisk(path);
  if (onDisk != 0 && static_cast<std::uint32_t>(id) != onDisk)
    return foreign("its journal file ('-wal') belongs to another database", true);

  if (!readOnly_ && sqlite3_db_readonly(db_, "main") == 1) {
    readOnly_ = true;
    notWritableCause_ = DiskFault::Explain(FolderOf(path), EACCES, "read-only");
  }
  if (!readOnly_ && !PrepareWrites(id, failure)) {
    failure.writeFailed = !failure.busy;
    failure.damaged = false;
    return false;
  }
  if ((columns == 3 || !readOnly_) && !LoadRows(failure.reason, rc)) return fail(rc);
  sqlite3_busy_timeout(db_, 0);
  return true;
}

bool PrefsStore::PrepareWrites(long long id, OpenFailure& failure) {
  int rc = SQLITE_OK;
  const auto fail = [&] {
    failure.code = rc;
    failure.reason = sqlite3_errmsg(db_);
    failure.sysErrno = sqlite3_system_errno(db_);
    failure.busy = IsBusy(rc);
    return false;
  };
  if (id == 0) {
    // Before the WAL switch of a new file, so the file on disk holds the id.
    std::random_device rd;
    std::uint32_t fresh = 0;
    while (fresh == 0 || fresh > 0x7fffffffu) fresh = rd() & 0x7fffffffu;
    const std::string sql = "PRAGMA user_version = " + std::to_string(fresh);
    if ((rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail();
  }
  // WAL journal with a normal sync: a returned write survives a crash of
  // the process, and a write costs no full flush of the disk.
  if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail();
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail();
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                    "CREATE TABLE IF NOT EXISTS prefs_aside(key TEXT NOT NULL, type TEXT, value, reason TEXT, "
                    "UNIQUE(key, type, value))",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail();
  const struct {
    const char* sql;
    sqlite3_stmt** st;
  } statements[] = {
      {"INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &upsert_},
      {"DELETE FROM prefs WHERE key = ?1", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
      {"INSERT OR IGNORE INTO prefs_aside(key, type, value, reason) SELECT key, type, value, ?2 FROM prefs "
       "WHERE key = ?1",
       &aside_},
  };
  for (const auto& s : statements)
    if ((rc = sqlite3_prepare_v2(db_, s.sql, -1, s.st, nullptr)) != SQLITE_OK) return fail();
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

bool PrefsStore::LoadRows(std::string& reason, int& rc) {
  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &select, nullptr)) !=
      SQLITE_OK)
    return false;
  std::vector<std::string> lines;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    const std::string type = ColumnText(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    const sqlite3_int64 n = sqlite3_column_int64(select, 2);
    const double real = sqlite3_column_double(select, 2);
    const bool known = type == kTypeInt || type == kTypeFloat || type == kTypeString;
    int asInt = 0;
    float asFloat = 0;
    const bool intRange = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    std::optional<Value> value;
    RowForm form = RowForm::Other;
    if (type == kTypeInt && storage == SQLITE_INTEGER && intRange) {
      value = static_cast<int>(n);
      form = RowForm::Int;
    } else if (type == kTypeInt && storage == SQLITE_TEXT && TextAsInt(ColumnText(select, 2), asInt)) {
      value = asInt;  // an int written as text
    } else if (type == kTypeInt && storage == SQLITE_FLOAT && RtMath::TryExactInt(real, asInt)) {
      value = asInt;  // an int written as a real
    } else if (type == kTypeFloat && storage == SQLITE_INTEGER && n >= 0 &&
               n <= std::numeric_limits<std::uint32_t>::max()) {
      value = BitsFloat(static_cast<std::uint32_t>(n));
      form = RowForm::Float;
    } else if (type == kTypeFloat && storage == SQLITE_TEXT && TextAsFloat(ColumnText(select, 2), asFloat)) {
      value = asFloat;  // a float written as text
    } else if (type == kTypeFloat && storage == SQLITE_FLOAT && std::isfinite(static_cast<float>(real))) {
      value = static_cast<float>(real);  // a float written as a real
    } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      value = ColumnText(select, 2);
      form = RowForm::String;
    } else if (!known && storage == SQLITE_INTEGER && intRange) {
      value = static_cast<int>(n);
    } else if (!known && storage == SQLITE_FLOAT && RtMath::TryExactInt(real, asInt)) {
      value = asInt;
    } else if (!known && storage == SQLITE_FLOAT && std::isfinite(static_cast<float>(real))) {
      value = static_cast<float>(real);
    } else if (!known && storage == SQLITE_TEXT) {
      value = ColumnText(select, 2);
    }
    if (!known && value) {
      const char* as = value->index() == 0 ? "an int" : value->index() == 1 ? "a float" : "a string";
      lines.push_back("Prefs: '" + key + "' is stored as " + type + " '" + Shown(select, 2) + "'; read as " + as);
    }
    rowForms_[key] = form;
    // A string kept as a blob would be rewritten as text, so it is not taken as stored.
    if (value && form != RowForm::Other && (form != RowForm::String || storage == SQLITE_TEXT)) onDisk_.insert(key);
    if (value) {
      values_[std::move(key)] = std::move(*value);
    } else {
      lines.push_back("Prefs: skipped unreadable entry '" + key + "'");
      unreadRows_.insert(std::move(key));
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  for (const auto& line : lines) Debug::LogWarning(line);
  return true;
}

}  // namespace eng
