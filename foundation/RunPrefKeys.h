#pragma once
// The preference keys of the level flow that other files and subsystems read
// or write too.

#include <string_view>

struct RunPrefKeys {
  // The 0-based level counter.
  static constexpr std::string_view LevelNo = "levelNoPref";
  // The cash balance.
  static constexpr std::string_view Cash = "cashPref";
  // The step (0 to 4) of the five-step level progress.
  static constexpr std::string_view LevelProgress = "levelprogressNo";
  // The index of the next authored rocket level.
  static constexpr std::string_view RocketLevelNo = "rocketLevelNoPref";
  // The index of the next level in the upgrade-stats mode.
  static constexpr std::string_view UpgradeStatsLevelNo = "upgradeStatsLevelNoPref";
  // The authored level the loop of random levels is at.
  static constexpr std::string_view RandomLevelNo = "randomNoPref";
};
