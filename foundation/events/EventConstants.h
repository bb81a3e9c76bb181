#pragma once
// Names of the events the game raises on EventManager.

class EventConstants {
 public:
  EventConstants() = delete;

  // Raised when the player leaves a won level and when an extra-money reward
  // is taken on the result screen.
  static constexpr const char WIN_EVENT[] = "GameWin";
  // Raised with WIN_EVENT: the end phase saves its boss progress on it.
  static constexpr const char SAVE_BOSS_EVENT[] = "SaveBoss";
};
