#pragma once
// The preference keys of the player's base that other files and subsystems
// read or write too.

#include <string_view>

struct BasePrefKeys {
  // The base's health.
  static constexpr std::string_view PlayerBaseHealth = "PlayerBaseHealthPref";
  // The base's health before the last attack.
  static constexpr std::string_view PrevBaseHealth = "prevBaseHealthpref";
};
