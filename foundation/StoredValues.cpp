/*
 * Fits stored numbers to a usable range at the moment they are read. PrefLevel reads a preference
 * and clamps it through FitLevel, which FitLevels also applies to each entry of a list. The
 * preference readers return the fitted number without writing it back, so a bad row is met again
 * on the next read. A mutex-guarded set shared by all callers keeps PrefLevel from repeating a
 * warning.
 */
#include "foundation/StoredValues.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/reflect/Registration.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"

namespace {
struct Said {
  std::mutex mutex;
  std::set<std::string> lines;
};
Said& SaidInThisRun() {
  static Said said;
  return said;
}
}  // namespace

void StoredValues::ForgetSaid() {
  Said& said = SaidInThisRun();
  std::lock_guard lock(said.mutex);
  said.lines.clear();
}

// A new boot of the game is a new run: its repairs are said again.
ENG_REGISTRATION_STEP([] { eng::Startup::Register("StoredValues.ForgetSaid", &StoredValues::ForgetSaid); })

bool StoredValues::FitLevel(int& v, int lo, int hi) {
  // std::clamp is undefined when the upper bound is below the lower, so such a range collapses to
  // lo: lo 1 with hi 0 gives 1.
  const int fitted = std::clamp(v, lo, std::max(lo, hi));
  if (fitted == v) return false;
  v = fitted;
  return true;
}

std::string StoredValues::FitLevels(std::vector<int>& levels, int lo, int hi, std::string_view name) {
  std::string changes;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Taken before FitLevel overwrites the entry, since the text needs both numbers.
    const int found = levels[i];
    if (!FitLevel(levels[i], lo, hi)) continue;
    if (!changes.empty()) changes += ", ";
    changes +=
        std::string(name) + "[" + std::to_string(i) + "] " + std::to_string(found) + " -> " + std::to_string(levels[i]);
  }
  return changes;
}

int StoredValues::PrefLevel(std::string_view key, int defaultValue, int lo, int hi, std::string_view owner) {
  const int found = eng::Prefs::GetInt(key, defaultValue);
  int v = found;
  if (!FitLevel(v, lo, hi)) return v;
  // Said once per stored value in a run; callers may read it every frame.
  {
    Said& said = SaidInThisRun();
    std::lock_guard lock(said.mutex);
    // The value found is part of the line, so a different bad value under the same key is reported
    // again. A repeat returns here and also skips KeepAside.
    if (!said.lines.insert(std::string(owner) + "\n" + std::string(key) + "=" + std::to_string(found)).second) return v;
  }
  eng::Debug::LogWarning(std::string(owner) + ":: stored " + std::string(key) + " " + std::to_string(found) +
                         " is outside " + std::to_string(lo) + ".." + std::to_string(std::max(lo, hi)) + "; " +
                         std::to_string(v) + " is used");
  eng::Prefs::KeepAside(key, "level outside " + std::to_string(lo) + ".." + std::to_string(std::max(lo, hi)));
  return v;
}

int StoredValues::PrefBalance(std::string_view key, std::string_view owner) {
  const int found = eng::Prefs::GetInt(key, 0);
  // Unlike PrefLevel, nothing remembers a negative balance, so each read of one logs and calls
  // KeepAside again.
  if (found >= 0) return found;
  eng::Debug::LogWarning(std::string(owner) + ":: stored " + std::string(key) + " " + std::to_string(found) +
                         " is below zero; 0 is used");
  eng::Prefs::KeepAside(key, "negative balance read as 0");
  return 0;
}

int StoredValues::AddToBalance(int balance, int amount) {
  // A balance of 5 with amount -8 sums to -3 and becomes 0; 2147483647 plus 1 stays 2147483647.
  return std::max(eng::RtMath::SaturatingAdd(balance, amount), 0);
}
