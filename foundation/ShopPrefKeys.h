#pragma once
// The preference keys of the shop (the daily calendar, the store and its
// offers) that more than one file reads or writes.

#include <string_view>

struct ShopPrefKeys {
  // Days of the calendar claimed so far, 0 to 9.
  static constexpr std::string_view DayNo = "dayNoPref";
  // 1 while the current day's reward is available and waits to be claimed.
  static constexpr std::string_view DailyLockTimer = "isDailyLockTimerPref";
  // Clock ticks of the moment the current day became available.
  static constexpr std::string_view LastTimeClicked = "LastTimeClicked";
  // 1 once the player has been granted no ads; never turned off.
  static constexpr std::string_view NoAds = "noAdsPref";
  // The UTC second at which the six-hour offer was last shown, and its id.
  static constexpr std::string_view IapMainIcon = "IapMainIcon";
  static constexpr std::string_view IapMainIconID = "IapMainIconID";
};
