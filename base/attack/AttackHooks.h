#pragma once
// What the attack timers need from the play layer above them, set by the
// game at start with its types (gameui/AttackHooks.cpp). Unset hooks: the
// step is skipped (a test of the timers alone).

#include <functional>

struct AttackHooks {
  AttackHooks() = delete;
  // An attack level is about to load: the HUD's shop and ads flags are
  // cleared, and on a level screen (`fromLevelScreen`) the armory's menu,
  // store and cash panels are hidden.
  static inline std::function<void(bool fromLevelScreen)> prepareAttackLevelLoad;
  // The HUD's loading panel is shown; false when the scene has no HUD.
  static inline std::function<bool()> showHudLoadingPanel;
  // The win panel tells that the base was attacked: the skip-ticket badge
  // takes its default place and the reward row shows the damaged base.
  static inline std::function<void()> showBaseAttacked;
  // The level's menu comes back in place (the HUD's object, canvas, common
  // and menu panels shown, loading and gameplay panels hidden), unless the
  // run can already start.
  static inline std::function<void()> restorePreRunInterface;
};
