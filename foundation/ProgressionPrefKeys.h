#pragma once
// The preference keys of the economy that other subsystems read or write too.

#include <string_view>

struct ProgressionPrefKeys {
  // The brick balance.
  static constexpr std::string_view Bricks = "brickNoPref";
  // 1 once the upgrade-stats cards were shown for the first time.
  static constexpr std::string_view UpgradeStatsCardsIntroduced = "upgradeStatsCardsIntroduced";
};
