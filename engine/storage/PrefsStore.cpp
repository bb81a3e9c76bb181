#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"

namespace eng {

namespace {

constexpr const char* kInMemory = ":memory:";

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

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
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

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

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  store->Open(path);
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() { return OpenFile(kInMemory); }

std::unique_ptr<PrefsStore> PrefsStore::MemoryOnly() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

PrefsStore::~PrefsStore() {
  if (Prefs::IsInstalled(this)) Prefs::Use(nullptr);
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

void PrefsStore::Open(const std::string& path) {
  path_ = path;
  std::string reason;
  bool damaged = false;
  if (TryOpen(path, reason, damaged)) return;
  Close();
  values_.clear();
  if (damaged && path != kInMemory) {
    Debug::LogWarning("Prefs: cannot read '" + path + "': " + reason);
    const std::string aside = File::MoveAside(path);
    if (!aside.empty()) {
      // The journal files belong to the damaged database; they go with it.
      for (const char* side : {"-wal", "-shm"})
        std::rename((path + side).c_str(), (aside + side).c_str());
      if (TryOpen(path, reason, damaged)) return;
      Close();
      values_.clear();
    }
  }
  Debug::LogError("Prefs: cannot open '" + path + "': " + reason + "; keeping preferences in memory only");
}

bool PrefsStore::TryOpen(const std::string& path, std::string& reason, bool& damaged) {
  damaged = false;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const auto fail = [&](int code) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    damaged = !IsEnvironmentError(code);
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, 2000);

  // WAL journal, synced at every commit: a returned write survives a crash.
  if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

  {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    const bool ok = rc == SQLITE_ROW && ColumnText(check, 0) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (!ok) {
      reason = "database is damaged";
      damaged = true;
      return false;
    }
  }

  rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if ((rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                               nullptr)) != SQLITE_OK)
    return fail(rc);
  if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr)) != SQLITE_OK)
    return fail(rc);
  if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr)) != SQLITE_OK) return fail(rc);

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &select, nullptr)) != SQLITE_OK)
    return fail(rc);
  std::vector<std::string> skipped;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    const std::string type = ColumnText(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    const sqlite3_int64 n = sqlite3_column_int64(select, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER && n >= std::numeric_limits<int>::min() &&
        n <= std::numeric_limits<int>::max()) {
      values_[std::move(key)] = static_cast<int>(n);
    } else if (type == kTypeFloat && storage == SQLITE_INTEGER && n >= 0 &&
               n <= std::numeric_limits<std::uint32_t>::max()) {
      values_[std::move(key)] = BitsFloat(static_cast<std::uint32_t>(n));
    } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      values_[std::move(key)] = ColumnText(select, 2);
    } else {
      skipped.push_back(std::move(key));
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);
  for (const auto& key : skipped) Debug::LogWarning("Prefs: skipped unreadable entry '" + key + "'");
  return true;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void PrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PrefsStore::Put(std::string_view key, Value value) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    if (db_) {
      BindText(upsert_, 1, key);
      if (const int* i = std::get_if<int>(&value)) {
        BindText(upsert_, 2, kTypeInt);
        sqlite3_bind_int64(upsert_, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        BindText(upsert_, 2, kTypeFloat);
        sqlite3_bind_int64(upsert_, 3, FloatBits(*f));
      } else {
        const auto& s = std::get<std::string>(value);
        BindText(upsert_, 2, kTypeString);
        BindText(upsert_, 3, s);
      }
      if (sqlite3_step(upsert_) != SQLITE_DONE) error = sqlite3_errmsg(db_);
      sqlite3_reset(upsert_);
      sqlite3_clear_bindings(upsert_);
    }
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot write '" + std::string(key) + "': " + error);
}

void PrefsStore::DeleteKey(std::string_view key) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (db_) {
      BindText(delete_, 1, key);
      if (sqlite3_step(delete_) != SQLITE_DONE) error = sqlite3_errmsg(db_);
      sqlite3_reset(delete_);
      sqlite3_clear_bindings(delete_);
    }
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot write '" + std::string(key) + "': " + error);
}

void PrefsStore::DeleteAll() {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (db_) {
      if (sqlite3_step(deleteAll_) != SQLITE_DONE) error = sqlite3_errmsg(db_);
      sqlite3_reset(deleteAll_);
    }
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot write '*': " + error);
}

void PrefsStore::Save() {
  std::lock_guard lock(mutex_);
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace eng
