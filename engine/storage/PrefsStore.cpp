/*
 * Answers typed reads from the map in memory and sends each change on to SQLite through a queue of
 * pending operations. A setter goes through Put, which compares the value with what the row is
 * known to hold, queues an operation, flushes the queue and then updates the map. Flushing runs
 * the operations in order through prepared statements. A busy database leaves the queue intact for
 * the next write, RetryPending, Save or the destructor, while any other error drops it and is
 * logged. One mutex guards the map, the queue and the bookkeeping about rows, and most log lines
 * are built under it but written after it is released.
 */
#include "engine/storage/PrefsStore.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/storage/DiskFault.h"
#include "engine/storage/Path.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsSql.h"
#include "engine/storage/StorageTrace.h"

namespace eng {

namespace {

using namespace prefs_sql;

// The last attempt to save queued writes when the store closes.
constexpr int kCloseBusyMs = 1000;
// Limits RetryPending to four attempts a second (1000 / 250).
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

// Relies on the order of the variant's alternatives: 0 is int, 1 is float, 2 is string. Put and
// AsideReasonFor use the same indexes, so a reordering must change all of them.
const char* TypeName(const std::variant<int, float, std::string>& v) {
  return v.index() == 0 ? kTypeInt : v.index() == 1 ? kTypeFloat : kTypeString;
}

}  // namespace

// The conversions between types: a whole number in the int range, written as
// an int ("12") or as a number with a fraction of zero ("1234.0", "1e3").
bool PrefsStore::TextAsInt(const std::string& s, int& out) {
  if (text::ParseInt(s, out)) return true;
  double d = 0;
  const char* end = s.data() + s.size();
  // The whole text must be consumed: "1e3" parses to 1000 and reaches the end, while "12abc" stops
  // at 'a' and is refused.
  const auto [p, ec] = std::from_chars(s.data(), end, d);
  return ec == std::errc() && p == end && !s.empty() && RtMath::TryExactInt(d, out);
}

bool PrefsStore::TextAsFloat(const std::string& s, float& out) {
  float f = 0;
  // Infinities and NaN are refused even when they parse, and out is written only on success.
  if (!text::ParseFloatInvariant(s, f) || !std::isfinite(f)) return false;
  out = f;
  return true;
}

PrefsStore::~PrefsStore() {
  if (Prefs::IsInstalled(this)) Prefs::Use(nullptr);
  {
    std::lock_guard lock(mutex_);
    // While waiting, the database handle is null, so there is nothing to flush into and the queued
    // writes can only be reported.
    if (waiting_ && !pending_.empty())
      Debug::LogError("Prefs: " + std::to_string(pending_.size()) + " write(s) could not be saved: '" + path_ +
                      "' stayed locked");
    if (db_ && !pending_.empty()) {
      // The timeout is 0 once a store is open, so a locked database answers at once. Here it is
      // raised, because no later retry will come.
      sqlite3_busy_timeout(db_, kCloseBusyMs);
      std::string error;
      if (FlushPendingLocked(error) != Flush::Done)
        Debug::LogError("Prefs: " + std::to_string(pending_.size()) + " write(s) could not be saved: '" + path_ +
                        "' stayed locked");
    }
  }
  Close();
}

// The set remembers key and wanted type together, so reading one string as an int and as a float
// gives one warning for each. Put erases these entries, which lets a newly set value warn again.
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
  // The exact type is tried first. A held float of 1234.0 then gives 1234, while 0.5 falls through
  // to the warning and the default.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  int converted = 0;
  if (const float* f = std::get_if<float>(&it->second); f && RtMath::TryExactInt(*f, converted)) return converted;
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

// Looks only at values that could be read: a key whose row was left unread counts as absent here,
// though DeleteKey can still remove that row.
bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

// Counts operations after merging, so two queued Sets of one key count once; a queued copy aside
// counts too.
std::size_t PrefsStore::PendingWrites() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void PrefsStore::SetInt(std::string_view key, int value) {
  // Traced before Put decides whether a write is needed, so a Set that is skipped as already
  // stored still shows in the trace.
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
  if (!op.aside.empty()) {
    // The row as found goes aside before anything replaces it.
    BindText(aside_, 1, op.key);
    BindText(aside_, 2, op.aside);
    const int rc = sqlite3_step(aside_);
    // The statements are reused, so each is reset and its bindings cleared before the result is
    // examined, on failure as well as on success.
    sqlite3_reset(aside_);
    sqlite3_clear_bindings(aside_);
    if (IsBusy(rc)) return Flush::Busy;
    if (rc != SQLITE_DONE) {
      error = WriteError();
      return Flush::Failed;
    }
  }
  // For KeepAside the copy is the whole job; the row itself stays.
  if (op.kind == OpKind::Aside) return Flush::Done;
  sqlite3_stmt* st = op.kind == OpKind::Set ? upsert_ : op.kind == OpKind::Delete ? delete_ : deleteAll_;
  if (op.kind != OpKind::DeleteAll) BindText(st, 1, op.key);
  if (op.kind == OpKind::Set) {
    if (const int* i = std::get_if<int>(&op.value)) {
      BindText(st, 2, kTypeInt);
      // The column keeps a plain integer, which is the form LoadRows accepts for an int.
      sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&op.value)) {
      BindText(st, 2, kTypeFloat);
      // The unsigned pattern needs 64 bits: 1.0f is stored as 1065353216, but -0.0f is 2147483648,
      // which a 32-bit int cannot hold and which LoadRows would refuse if it came back negative.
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
  error = WriteError();
  return Flush::Failed;
}

// The caller must hold the mutex and have an open, writable database. Busy keeps the queue for
// another try; Done and Failed both empty it.
PrefsStore::Flush PrefsStore::FlushPendingLocked(std::string& error) {
  if (pending_.empty()) return Flush::Done;
  Flush result = Flush::Done;
  if (pending_.size() == 1) {
    // Without an explicit transaction each statement commits by itself. The copy aside runs first,
    // so stopping between the two leaves both the copy and the original row.
    result = Apply(pending_.front(), error);
  } else {
    // Queued writes land together or not at all.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // IMMEDIATE takes the write lock up front, so a lock held elsewhere normally shows here,
    // before any operation has run.
    if (rc != SQLITE_OK) {
      if (IsBusy(rc)) return Flush::Busy;
      error = WriteError();
      return Flush::Failed;
    }
    for (const Op& op : pending_)
      if ((result = Apply(op, error)) != Flush::Done) break;
    if (result == Flush::Done) {
      rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        result = IsBusy(rc) ? Flush::Busy : Flush::Failed;
        // The message is read before the ROLLBACK below, which would replace SQLite's last error.
        if (result == Flush::Failed) error = WriteError();
      }
    }
    // A COMMIT that was busy leaves the transaction open, and the next BEGIN would fail inside it.
    // Where SQLite has already rolled back by itself, this call's error is ignored.
    if (result != Flush::Done) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (result == Flush::Busy) return result;
  // Done, or failed for a reason waiting will not mend (logged by the caller).
  pending_.clear();
  if (busyLogged_ && result == Flush::Done) Debug::Log("Prefs: '" + path_ + "' is free again; queued writes saved");
  busyLogged_ = false;
  return result;
}

// Example: a queued Set of a to 1 with a copy aside, followed by a Set to 2 without one, leaves a
// single Set to 2 carrying the first reason. An Aside operation replaces nothing and keeps its
// place, so its copy is taken before later writes of that key.
void PrefsStore::Queue(Op op) {
  // A later write of a key replaces its queued ones; DeleteAll replaces all.
  // A copy aside waiting with a replaced write is kept with the new one.
  if (op.kind == OpKind::DeleteAll) {
    pending_.clear();
  } else if (op.kind != OpKind::Aside) {
    const auto replaced = [&](const Op& o) {
      return (o.kind == OpKind::Set || o.kind == OpKind::Delete) && o.key == op.key;
    };
    for (const Op& o : pending_)
      if (replaced(o) && op.aside.empty()) op.aside = o.aside;
    std::erase_if(pending_, replaced);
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
    // Must run before the map changes below, since it compares the new value with the old one held
    // there.
    if (db_ && !readOnly_ && AlreadyStored(key, value)) {
      // The row holds this value already: nothing to write.
    } else if (db_ && !readOnly_) {
      // The reason is worked out before rowForms_ takes the new type. If the flush is busy, a
      // second Set of the same type finds no reason of its own and Queue carries this one over.
      Queue({OpKind::Set, std::string(key), value, AsideReasonFor(key, value)});
      rowForms_[std::string(key)] = value.index() == 0   ? RowForm::Int
                                    : value.index() == 1 ? RowForm::Float
                                                         : RowForm::String;
      const Flush flushed = FlushPendingLocked(error);
      // Only this key is marked as stored. Other keys flushed along with it stay unmarked, so
      // their next Set is written even if the value is equal.
      if (flushed == Flush::Done)
        onDisk_.insert(std::string(key));
      else
        onDisk_.erase(std::string(key));
      busyNow = flushed == Flush::Busy && !busyLogged_;
      if (busyNow) busyLogged_ = true;
    } else if (waiting_) {
      // No row has been read yet, so the reason for a copy stays empty; TryOpenAgain fills it in
      // once the row forms are known.
      Queue({OpKind::Set, std::string(key), value, {}});
    }
    // The map takes the value whatever became of the write, so readers see it even when it is
    // queued, failed or has no database.
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
  }
  if (busyNow) Debug::LogWarning("Prefs: '" + path_ + "' is locked by another program; writes are kept and retried");
  if (!error.empty()) Debug::LogError("Prefs: cannot write '" + std::string(key) + "': " + error);
}

bool PrefsStore::AlreadyStored(std::string_view key, const Value& value) const {
  // With anything queued the row may be about to change, so equality with memory proves nothing
  // about the disk.
  if (!pending_.empty() || onDisk_.find(key) == onDisk_.end()) return false;
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.index() != value.index()) return false;
  // Floats by their bits: -0 is not 0, and a NaN is the NaN with its payload.
  if (const float* f = std::get_if<float>(&value)) return FloatBits(*f) == FloatBits(std::get<float>(it->second));
  return it->second == value;
}

void PrefsStore::DeleteKey(std::string_view key) {
  std::string error;
  bool busyNow = false;
  {
    std::lock_guard lock(mutex_);
    onDisk_.erase(std::string(key));
    auto it = values_.find(key);
    auto unread = unreadRows_.find(key);
    // Queued before the early return below: while waiting, the map cannot tell whether the
    // database has a row for this key.
    if (waiting_) Queue({OpKind::Delete, std::string(key), 0, {}});
    if (it == values_.end() && unread == unreadRows_.end()) return;
    if (it != values_.end()) values_.erase(it);
    if (unread != unreadRows_.end()) unreadRows_.erase(unread);
    if (db_ && !readOnly_) {
      auto form = rowForms_.find(key);
      // Only a row in a foreign form needs a copy here. If a queued Set already changed the
      // recorded form, its reason passes to this Delete in Queue.
      std::string aside = form != rowForms_.end() && form->second == RowForm::Other ? "deleted" : "";
      if (form != rowForms_.end()) rowForms_.erase(form);
      Queue({OpKind::Delete, std::string(key), 0, std::move(aside)});
      busyNow = FlushPendingLocked(error) == Flush::Busy && !busyLogged_;
      if (busyNow) busyLogged_ = true;
    }
  }
  if (busyNow) Debug::LogWarning("Prefs: '" + path_ + "' is locked by another program; writes are kept and retried");
  if (!error.empty()) Debug::LogError("Prefs: cannot write '" + std::string(key) + "': " + error);
}

// Later Sets are queued behind the DeleteAll, so a flush empties the table first and then writes
// them.
void PrefsStore::DeleteAll() {
  std::string error;
  bool busyNow = false;
  {
    std::lock_guard lock(mutex_);
    values_.clear();
    unreadRows_.clear();
    rowForms_.clear();
    onDisk_.clear();
    if (waiting_) Queue({OpKind::DeleteAll, std::string(), 0, {}});
    if (db_ && !readOnly_) {
      Queue({OpKind::DeleteAll, std::string(), 0, {}});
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
    // A store still waiting for its database has no handle; its queue is left to TryOpenAgain.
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
    // A passive checkpoint copies what it can without waiting for other connections, and its
    // result is not needed: the writes are already in the journal.
    if (pending_.empty()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot write queued preferences: " + error);
}

// Must be called before another SQLite call on this connection can replace the last error.
std::string PrefsStore::WriteError() const {
  // SQLite's words, and the cause on the disk when one shows (a full disk,
  // no free inodes, a permission).
  std::string error = sqlite3_errmsg(db_);
  if (path_ == kInMemory) return error;
  const std::string folder = Path::GetDirectoryName(path_);
  // A bare file name has no folder part, so the current folder is examined instead.
  const std::string cause = DiskFault::Explain(folder.empty() ? "." : folder, sqlite3_system_errno(db_));
  if (!cause.empty() && cause != error) error += " (" + cause + ")";
  return error;
}

std::string PrefsStore::AsideReasonFor(std::string_view key, const Value& value) const {
  const auto form = rowForms_.find(key);
  if (form == rowForms_.end()) return {};
  const RowForm wanted = value.index() == 0 ? RowForm::Int : value.index() == 1 ? RowForm::Float : RowForm::String;
  // A row found in form Other never equals a wanted form, so it gets a reason for every type. A
  // row in Int form gets "replaced by a float" only when a float is set.
  if (form->second == wanted) return {};
  return std::string("replaced by ") + (wanted == RowForm::Int     ? "an int"
                                        : wanted == RowForm::Float ? "a float"
                                                                   : "a string");
}

void PrefsStore::KeepAside(std::string_view key, std::string_view reason) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    if (!db_ || readOnly_ || rowForms_.find(key) == rowForms_.end()) return;
    // An empty reason becomes "kept", because Apply takes an empty one to mean that no copy is
    // wanted.
    Queue({OpKind::Aside, std::string(key), 0, std::string(reason.empty() ? "kept" : reason)});
    FlushPendingLocked(error);
  }
  if (!error.empty()) Debug::LogError("Prefs: cannot keep '" + std::string(key) + "' aside: " + error);
}

}  // namespace eng
