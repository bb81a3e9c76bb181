#pragma once
// What the debug panel needs from the play layer above it, set by the game
// at start with its types (run/hud/DebugPanelHudHooks.cpp): the level HUD
// keeps the cash and bricks it shows and saves them again when a run ends,
// so a count the panel sets must reach the HUD's copy too. Unset hooks, or a
// scene without a HUD: the stored count alone is set.

#include <functional>

struct DebugPanelHooks {
  DebugPanelHooks() = delete;
  // Sets the live HUD's cash to `cash`; false when there is no HUD.
  static inline std::function<bool(int cash)> setHudCash;
  // Sets the live HUD's brick counter to `bricks`; false when there is no HUD.
  static inline std::function<bool(int bricks)> setHudBricks;
};
