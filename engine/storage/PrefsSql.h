#pragma once
// The SQLite details the preferences store's sources share: result-code
// classes, the stored type names and the float bit pattern.

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace eng::prefs_sql {

inline constexpr const char* kInMemory = ":memory:";
inline constexpr const char* kTypeInt = "int";
inline constexpr const char* kTypeFloat = "float";
inline constexpr const char* kTypeString = "string";

// Errors that say nothing about the file's content: the folder is missing or
// read-only, another process holds a lock, the disk is full. Such a file is
// left where it is.
inline bool IsEnvironmentError(int rc) {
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

inline bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

inline void BindText(sqlite3_stmt* st, int index, std::string_view text) {
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

inline std::string ColumnText(sqlite3_stmt* st, int col) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
  const int n = sqlite3_column_bytes(st, col);
  return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

inline std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline float BitsFloat(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace eng::prefs_sql
