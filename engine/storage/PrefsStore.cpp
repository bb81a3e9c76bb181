#include "engine/storage/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/text/Text.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageTrace.h"

namespace eng {

namespace {

constexpr const char* kInMemory = ":memory:";

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// How long opening may wait for another process; writes never wait.
constexpr int kOpenBusyMs = 500;
// The last attempt to save queued writes when the store closes.
constexpr int kCloseBusyMs = 1000;
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

// Errors that say nothing about the file's content: the folder is missing or
// read-only, another process holds a lock, the disk is full. Such a file is
// left where it is.
bool IsEnvironmentError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_AUTH: return true;
    default: return false;
  }
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* st, int col) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
  const int n = sqlite3_column_bytes(st, col);
  return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float BitsFloat(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// The one conversion between types: text holding a number.
bool TextAsInt(const std::string& s, int& out) { return text::ParseInt(s, out); }
bool TextAsFloat(const std::string& s, float& out) {
  float f = 0;
  if (!text::ParseFloatInvariant(s, f) || !std::isfinite(f)) return false;
  out = f;
  return true;
}

const char* TypeName(const std::variant<int, float, std::string>& v) {
  return v.index() == 0 ? kTypeInt : v.index() == 1 ? kTypeFloat : kTypeString;
}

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

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path, bool readOnly) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  store->Open(path, readOnly);
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() { return OpenFile(kInMemory); }

std::unique_ptr<PrefsStore> PrefsStore::MemoryOnly() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

PrefsStore::~PrefsStore() {
  if (Prefs::IsInstalled(this)) Prefs::Use(nullptr);
  {
    std::lock_guard lock(mutex_);
    if (db_ && !pending_.empty()) {
      sqlite3_busy_timeout(db_, kCloseBusyMs);
      std::string error;
      if (FlushPendingLocked(error) != Flush::Done)
        Debug::LogError("Prefs: " + std::to_string(pending_.size()) + " write(s) could not be saved: '" + path_ +
                        "' stayed locked");
    }
  }
  Close();
}

void PrefsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  upsert_ = delete_ = deleteAll_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefsStore::Open(const std::string& path, bool readOnly) {
  path_ = path;
  std::string reason;
  bool damaged = false;
  if (TryOpen(path, readOnly, reason, damaged)) return;
  Close();
  values_.clear();
  unreadRows_.clear();
  readOnly_ = false;
  if (damaged && path != kInMemory && !readOnly) {
    Debug::LogWarning("Prefs: cannot read '" + path + "': " + reason);
    const std::string aside = File::MoveAside(path);
    if (!aside.empty()) {
      // The journal files belong to the set-aside database; they go with it.
      for (const char* side : {"-wal", "-shm"}) std::rename((path + side).c_str(), (aside + side).c_str());
      if (TryOpen(path, readOnly, reason, damaged)) return;
      Close();
      values_.clear();
      unreadRows_.clear();
    }
  }
  Debug::LogError("Prefs: cannot open '" + path + "': " + reason + "; keeping preferences in memory only");
}

bool PrefsStore::TryOpen(const std::string& path, bool readOnly, std::string& reason, bool& damaged) {
  damaged = false;
  readOnly_ = readOnly;
  const auto fail = [&](int code) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    damaged = !IsEnvironmentError(code);
    return false;
  };
  const auto foreign = [&](std::string why) {
    reason = std::move(why);
    damaged = true;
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
      const bool notWritable = code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM;
      if (path == kInMemory || !notWritable || (mode == Mode::ReadOnly && readOnly_)) continue;
      if (mode == Mode::Immutable && !File::Exists(path)) break;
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
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    if (QueryOne(db_, "PRAGMA quick_check", text, nullptr, rc)) break;
    if (rc == SQLITE_ROW) rc = SQLITE_CORRUPT;
    if (!IsEnvironmentError(rc)) break;
  }
  if (rc != SQLITE_ROW) return fail(rc);
  if (text != "ok") return foreign("database is damaged");

  // Ours holds the prefs table with its three columns; a new database holds nothing.
  sqlite3_int64 tables = 0;
  if (!QueryOne(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", text, &tables, rc)) return fail(rc);
  sqlite3_int64 columns = 0;
  if (!QueryOne(db_, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'type', 'value')", text,
                &columns, rc))
    return fail(rc);
  if (tables > 0 && columns != 3) return foreign("not a preferences database");

  // A journal from another database shows another id than the file's own.
  sqlite3_int64 id = 0;
  if (!QueryOne(db_, "PRAGMA user_version", text, &id, rc)) return fail(rc);
  const std::uint32_t onDisk = path == kInMemory ? 0 : IdOnDisk(path);
  if (onDisk != 0 && static_cast<std::uint32_t>(id) != onDisk)
    return foreign("its journal file ('-wal') belongs to another database");

  if (!readOnly_ && sqlite3_db_readonly(db_, "main") == 1) readOnly_ = true;
  if (!readOnly_) {
    if (id == 0) {
      // Before the WAL switch of a new file, so the file on disk holds the id.
      std::random_device rd;
      std::uint32_t fresh = 0;
      while (fresh == 0 || fresh > 0x7fffffffu) fresh = rd() & 0x7fffffffu;
      const std::string sql = "PRAGMA user_version = " + std::to_string(fresh);
      if ((rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    }
    // WAL journal with a normal sync: a returned write survives a crash of
    // the process, and a write costs no full flush of the disk.
    if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                                 nullptr)) != SQLITE_OK)
      return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr)) != SQLITE_OK)
      return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr)) != SQLITE_OK) return fail(rc);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  if ((columns == 3 || !readOnly_) && !LoadRows(reason, rc)) return fail(rc);
  sqlite3_busy_timeout(db_, 0);
  if (readOnly_)
    Debug::LogWarning("Prefs: '" + path + "' is read-only; preferences changed in this run will not be saved");
  return true;
}

bool PrefsStore::LoadRows(std::string& reason, int& rc) {
  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &select, nullptr)) !=
      SQLITE_OK)
    return false;
  std::vector<std::string> skipped;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    const std::string type = ColumnText(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    const sqlite3_int64 n = sqlite3_column_int64(select, 2);
    int asInt = 0;
    float asFloat = 0;
    if (type == kTypeInt && storage == SQLITE_INTEGER && n >= std::numeric_limits<int>::min() &&
        n <= std::numeric_limits<int>::max()) {
      values_[std::move(key)] = static_cast<int>(n);
    } else if (type == kTypeInt && storage == SQLITE_TEXT && TextAsInt(ColumnText(select, 2), asInt)) {
      values_[std::move(key)] = asInt;  // an int written as text
    } else if (type == kTypeFloat && storage == SQLITE_INTEGER && n >= 0 &&
               n <= std::numeric_limits<std::uint32_t>::max()) {
      values_[std::move(key)] = BitsFloat(static_cast<std::uint32_t>(n));
    } else if (type == kTypeFloat && storage == SQLITE_TEXT && TextAsFloat(ColumnText(select, 2), asFloat)) {
      values_[std::move(key)] = asFloat;  // a float written as text
    } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      values_[std::move(key)] = ColumnText(select, 2);
    } else {
      unreadRows_.insert(key);
      skipped.push_back(std::move(key));
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  for (const auto& key : skipped) Debug::LogWarning("Prefs: skipped unreadable entry '" + key + "'");
  return true;
}

void PrefsStore::WarnType(std::string_view key, const char* held, const char* wanted) const {
  // Called with the mutex held; the log line goes out after a copy of the key.
  if (!typeWarned_.insert(std::string(key) + '\n' + wanted).second) return;
  const auto article = [](std::string_view type) { return type == kTypeInt ? "an " : "a "; };
  Debug::LogWarning("Prefs: '" + std::string(key) + "' holds " + article(held) + held + ", not " + article(wanted) +
                    wanted + "; the default is used");
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  int converted = 0;
  if (const std::string* s = std::get_if<std::string>(&it->second); s && TextAsInt(*s, converted)) return converted;
  WarnType(key, TypeName(it->second), kTypeInt);
  return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  float converted = 0;
  if (const std::string* s = std::get_if<std::string>(&it->second); s && TextAsFloat(*s, converted)) return converted;
  WarnType(key, TypeName(it->second), kTypeFloat);
  return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  WarnType(key, TypeName(it->second), kTypeString);
  return std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

std::size_t PrefsStore::PendingWrites() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void PrefsStore::SetInt(std::string_view key, int value) {
  StorageTrace::PrefWritten(key, text::Int(value));
  Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  StorageTrace::PrefWritten(key, text::Float(value));
  Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  StorageTrace::PrefWritten(key, value);
  Put(key, std::string(value));
}

PrefsStore::Flush PrefsStore::Apply(const Op& op, std::string& error) {
  sqlite3_stmt* st = op.kind == OpKind::Set ? upsert_ : op.kind == OpKind::Delete ? delete_ : deleteAll_;
  if (op.kind != OpKind::DeleteAll) BindText(st, 1, op.key);
  if (op.kind == OpKind::Set) {
    if (const int* i = std::get_if<int>(&op.value)) {
      BindText(st, 2, kTypeInt);
      sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&op.value)) {
      BindText(st, 2, kTypeFloat);
      sqlite3_bind_int64(st, 3, FloatBits(*f));
    } else {
      BindText(st, 2, kTypeString);
      BindText(st, 3, std::get<std::string>(op.value));
    }
  }
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return Flush::Done;
  if (IsBusy(rc)) return Flush::Busy;
  error = sqlite3_errmsg(db_);
  return Flush::Failed;
}

PrefsStore::Flush PrefsStore::FlushPendingLocked(std::string& error) {
  if (pending_.empty()) return Flush::Done;
  Flush result = Flush::Done;
  if (pending_.size() == 1) {
    result = Apply(pending_.front(), error);
  } else {
    // Queued writes land together or not at all.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      if (IsBusy(rc)) return Flush::Busy;
      error = sqlite3_errmsg(db_);
      return Flush::Failed;
    }
    for (const Op& op : pending_)
      if ((result = Apply(op, error)) != Flush::Done) break;
    if (result == Flush::Done) {
      rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        result = IsBusy(rc) ? Flush::Busy : Flush::Failed;
        if (result == Flush::Failed) error = sqlite3_errmsg(db_);
      }
    }
    if (result != Flush::Done) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (result == Flush::Busy) return result;
  // Done, or failed for a reason waiting will not mend (logged by the caller).
  pending_.clear();
  if (busyLogged_ && result == Flush::Done) Debug::Log("Prefs: '" + path_ + "' is free again; queued writes saved");
  busyLogged_ = false;
  return result;
}

void PrefsStore::Queue(Op op) {
  // A later write of a key replaces its queued ones; DeleteAll replaces all.
  if (op.kind == OpKind::DeleteAll) {
    pending_.clear();
  } else {
    std::erase_if(pending_, [&](const Op& o) { return o.kind != OpKind::DeleteAll && o.key == op.key; });
  }
  pending_.push_back(std::move(op));
}

void PrefsStore::Put(std::string_view key, Value value) {
  std::string error;
  bool busyNow = false;
  {
    std::lock_guard lock(mutex_);
    unreadRows_.erase(std::string(key));
    for (const char* type : {kTypeInt, kTypeFloat, kTypeString}) typeWarned_.erase(std::string(key) + '\n' + type);
    if (db_ && !readOnly_) {
      Queue({OpKind::Set, std::string(key), value});
      busyNow = FlushPendingLocked(error) == Flush::Busy && !busyLogged_;
      if (busyNow) busyLogged_ = true;
    }
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
  }
  if (busyNow) Debug::LogWarning("Prefs: '" + path_ + "' is locked by another program; writes are kept and retried");
  if (!error.empty()) Debug::LogError("Prefs: cannot write '" + std::string(key) + "': " + error);
}

void PrefsStore::DeleteKey(std::string_view key) {
  std::string error;
  bool busyNow = false;
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    auto unread = unreadRows_.find(key);
    if (it == values_.end() && unread == unreadRows_.end()) return;
    if (it != values_.end()) values_.erase(it);
    if (unread != unreadRows_.end()) unreadRows_.erase(unread);
    if (db_ && !readOnly_) {
      Queue({OpKind::Delete, std::string(key), 0});
      busyNow = FlushPendingLocked(error) == Flush::Busy && !busyLogged_;
      if (busyNow) busyLogged_ = true;
    }
  }
  if (busyNow) Debug::LogWarning("Prefs: '" + path_ + "' is locked by another program; writes are kept and retried");
  if (!error.empty()) Debug::LogError("Prefs: cannot write '" + std::string(key) + "': " + error);
}

void PrefsStore::DeleteAll() {
  std::string error;
  bool busyNow = false;
  {
    std::lock_guard lock(mutex_);
    values_.clear();
    unreadRows_.clear();
    if (db_ && !readOnly_) {
      Queue({OpKind::DeleteAll, std::string(), 0});
      busyNow = FlushPendingLocked(error) == Flush::Busy && !busyLogged_;
      if (busyNow) busyLogged_ = true;
    }
  }
  if (busyNow) Debug::LogWarning("Prefs: '" + path_ + "' is locked by another program; writes are kept and retried");
  if (!error.empty()) Debug::LogError("Prefs: cannot write '*': " + error);
}

void PrefsStore::RetryPending() {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty() || !db_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRetry_ < kRetryEvery) return;
    lastRetry_ = now;
    FlushPendingLocked(error);
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot write queued preferences: " + error);
}

void PrefsStore::Save() {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    if (!db_ || readOnly_) return;
    FlushPendingLocked(error);
    if (pending_.empty()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot write queued preferences: " + error);
}

}  // namespace eng
