/*
 * Forwards each preference call to the store that Current() picks: the installed one, or else a
 * memory-only store created on first need. The installed pointer is the only state switched here,
 * and it is not owned, so a store must be uninstalled before it is destroyed.
 */
#include "engine/storage/Prefs.h"

#include <atomic>

#include "engine/storage/PrefsStore.h"

namespace eng {

namespace {
std::atomic<PrefsStore*> installed{nullptr};

PrefsStore& ProcessLocal() {
  static const std::unique_ptr<PrefsStore> store = PrefsStore::MemoryOnly();
  return *store;
}
}  // namespace

void Prefs::Use(PrefsStore* store) { installed.store(store); }

// Null gives false even when no store is installed.
bool Prefs::IsInstalled(const PrefsStore* store) { return store && installed.load() == store; }

PrefsStore& Prefs::Current() {
  // Loaded once, so the null test and the dereference use the same pointer even if another thread
  // calls Use in between.
  PrefsStore* store = installed.load();
  return store ? *store : ProcessLocal();
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int v) { Current().SetInt(key, v); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float v) { Current().SetFloat(key, v); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view v) { Current().SetString(key, v); }
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
void Prefs::KeepAside(std::string_view key, std::string_view reason) { Current().KeepAside(key, reason); }
void Prefs::Save() { Current().Save(); }

}  // namespace eng
