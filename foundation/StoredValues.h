#pragma once
// Values read from the player's saves and preferences, fitted where they are
// used to what the game can mean: a level to its configured range, a balance
// (cash, bricks) to zero or more. Each repair is logged, and the value as
// found is kept: a preference row is copied aside (eng::Prefs::KeepAside), a
// save file keeps its ".original" copy (eng::SaveFile::KeepRepaired, called
// by the store that owns the file with the text FitLevels gives).
//
// Sums of balances go through AddToBalance: saturating at the int range
// (eng::RtMath::SaturatingAdd), never below zero.

#include <string>
#include <string_view>
#include <vector>

struct StoredValues {
  // The highest level number kept: far beyond any level played, with room
  // for the counters derived from it (level + 1, boss steps) in the int range.
  static constexpr int kMaxLevelNo = 999999;
  // v held in [lo, hi] (lo <= hi); true when it changed.
  [[nodiscard]] static bool FitLevel(int& v, int lo, int hi);
  // Every entry of a list of levels held in [lo, hi]; the changes as
  // "name[i] 2147483647 -> 500", comma-separated, "" when none.
  static std::string FitLevels(std::vector<int>& levels, int lo, int hi, std::string_view name);

  // The int preference `key` (defaultValue when absent) held in [lo, hi]. A
  // stored value outside is logged as
  //   "<owner>:: stored <key> <v> is outside <lo>..<hi>; <w> is used"
  // (once per owner, key and value in a process) and its row kept aside; the
  // stored row stays until the game writes the key.
  static int PrefLevel(std::string_view key, int defaultValue, int lo, int hi, std::string_view owner);
  // The int preference `key` as a balance: a negative stored value is read
  // as 0, logged ("<owner>:: stored <key> <v> is below zero; 0 is used") and
  // its row kept aside.
  static int PrefBalance(std::string_view key, std::string_view owner);

  // Forgets which fits were said (each boot of the game does).
  static void ForgetSaid();

  // balance + amount held at the int range and never below zero.
  static int AddToBalance(int balance, int amount);
};
