#pragma once
// The SDK's rate-us prompt and rate button.

class ZKPRateUs {
 public:
  ZKPRateUs() = delete;

  // Shows the SDK's rate-us popup when the SDK says it should be suggested.
  static void Popup();
  // Online: sends the player to the store's rating page. Offline: records
  // the SDK's "rateUsButton" event and tells the player there is no
  // connection.
  static void Button();
};
