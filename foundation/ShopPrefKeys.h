#pragma once
// The preference keys of the daily calendar that more than one of its files
// reads or writes.

#include <string_view>

struct ShopPrefKeys {
  // Days of the calendar claimed so far, 0 to 9.
  static constexpr std::string_view DayNo = "dayNoPref";
  // 1 while the current day's reward is available and waits to be claimed.
  static constexpr std::string_view DailyLockTimer = "isDailyLockTimerPref";
  // Clock ticks of the moment the current day became available.
  static constexpr std::string_view LastTimeClicked = "LastTimeClicked";
};
