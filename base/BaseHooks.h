#pragma once
// What the player base needs from the play layer above it, set by the game
// at start with its types (gameui/PlayerBaseHooks.cpp): the brick movers'
// flight (the end phase's missiles in brick mode) and the need-bricks popup.
// Unset hooks: a brick arrives at once, no popup opens.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/vector/Vec3.h"

class PlayerBase;

struct BaseHooks {
  BaseHooks() = delete;
  // Starts `mover` along `points`; it calls `screen`.BuildBase when it passes
  // the last point.
  static inline std::function<void(eng::Behaviour& mover, PlayerBase& screen, const std::vector<eng::Vec3>& points)>
      flyBrick;
  // Whether `mover` is still in flight.
  static inline std::function<bool(const eng::Behaviour& mover)> brickInFlight;
  // Ends the flight of `mover` without its arrival.
  static inline std::function<void(eng::Behaviour& mover)> stopBrick;
  // Opens the need-bricks popup; `onClick` receives its click type (1 close,
  // 2 pack taken, 3 start a new level, 4 video bricks). False when none opened.
  static inline std::function<bool(std::function<void(int clickType)> onClick)> openNeedBricks;
};
