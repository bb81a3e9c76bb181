#pragma once
// Preferences: the static facade the game calls, over the PrefsStore the
// engine installs at boot (the data root's "prefs.sqlite3"; tests install an
// in-memory store). See PrefsStore.h for the type rules and durability.
//
// With no store installed (before boot, or after Use(nullptr)) the calls go to
// a process-local store without a database: gets return what was set in this
// process (or the default), nothing is written to disk. That store lives for
// the whole process; tests that need a clean slate install their own store.

#include <string>
#include <string_view>

namespace eng {

class PrefsStore;

struct Prefs {
  // Installs the store the calls go to; nullptr returns to the process-local
  // store. The caller keeps ownership; a store uninstalls itself when destroyed.
  static void Use(PrefsStore* store);
  // The installed store, or the process-local one.
  static PrefsStore& Current();
  static bool IsInstalled(const PrefsStore* store);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int v);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float v);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Copies the key's stored row aside before the game writes a repaired
  // value over it (PrefsStore::KeepAside).
  static void KeepAside(std::string_view key, std::string_view reason);
  // Flush: a no-op beyond what each write already made durable.
  static void Save();
};

}  // namespace eng
