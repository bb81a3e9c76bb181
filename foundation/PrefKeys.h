#pragma once
// The preference keys of the foundation's services that more than one file
// reads or writes.

#include <string_view>

struct PrefKeys {
  // 1 while the player has turned sound off.
  static constexpr std::string_view Sound = "sound";
  // 1 while the player has turned haptics off.
  static constexpr std::string_view Haptic = "haptic";
  // 1 between a mission's start and its end event.
  static constexpr std::string_view MissionActive = "IS_MISSION_ACTIVE";
};
