#pragma once
// What the store and the offers need from the play layer above them, set by
// the game at start with its types (gameui/StoreHooks.cpp): the level HUD's
// cash, the run's state, the menu, and the currency bursts of the interface.
// Unset hooks are the play layer's absence: no cash is held or moved, the run
// has not started, a burst credits nothing and reports false.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

struct StoreHooks {
  StoreHooks() = delete;

  enum class Currency { Cash, Bricks, SkipIts };

  // The level HUD's cash; none without a HUD.
  static inline std::function<std::optional<int>()> cash;
  // Takes `amount` cash through the HUD (saved); false without a HUD.
  static inline std::function<bool(int amount)> spendCash;
  // The run has started (the menu is gone for this level).
  static inline std::function<bool()> runStarted;
  // The level's menu objects on or off while the store screen is open.
  static inline std::function<void(bool on)> setMenuActive;
  // Ads have started at this level (the HUD's ads start level is passed).
  static inline std::function<bool()> adsStarted;
  // Marks the next crate as one that follows a win (its double-cards choice).
  static inline std::function<void()> markCrateFromWin;
  // The settings popup is open; `openSettings` opens it again.
  static inline std::function<bool()> settingsOpen;
  static inline std::function<void()> openSettings;
  // The currency counters in the hangar layout (true) or the default one.
  static inline std::function<void(bool hangar)> setCurrencyLayout;
  // Starts a burst of `particles` particles of `currency` from `from` to
  // `target`; `amount` is credited when they land and `done` runs when the
  // burst is over. False when no burst could start (nothing credited).
  static inline std::function<bool(Currency currency, int amount, int particles, eng::Vec3 from, eng::Transform* target,
                                   std::function<void()> done, std::string_view source)>
      playBurst;
};
