#pragma once
// The preference keys of the boss level.

#include <string_view>

struct CombatPrefKeys {
  // The authored boss level of the loop (-1 before the loop begins).
  static constexpr std::string_view BossRandomLevelNo = "bossRandomLevelNoPref";
};
