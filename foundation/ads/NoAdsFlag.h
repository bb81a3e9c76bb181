#pragma once
// The player's no-ads grant: off at first, turned on by a taken no-ads offer
// or store tile, never turned off, kept in the preferences across runs.
// While it is on no interstitial is shown (rewarded videos still play), the
// six-hour offer does not count down, the no-ads popup and no-ads offers stay
// away, and the store shows its no-ads text.

struct NoAdsFlag {
  static bool IsOn();
  // Turns the flag on and saves it (once: a second grant writes nothing).
  static void TurnOn();
};
