#pragma once
// The preference keys of the boss level and the end phase that other files
// and subsystems read or write too.

#include <string_view>

struct CombatPrefKeys {
  // The authored boss level of the loop (-1 before the loop begins).
  static constexpr std::string_view BossRandomLevelNo = "bossRandomLevelNoPref";
  // The saved end-phase progress: the building reached in the level.
  static constexpr std::string_view LastLevelIndex = "LastLevelIndex";
  // The building the current attempt started on.
  static constexpr std::string_view LastBuildingStart = "LastBuildingStart";
  // The parts destroyed in the current attempt, kept across a retry.
  static constexpr std::string_view TempDestroyedPart = "TempDestroyedPart";
  // The highscore board of the jackpot level (-1 once it is cleared).
  static constexpr std::string_view HighscoreBoardNo = "HighscoreBoardNoPref";
};
