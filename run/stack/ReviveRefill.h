#pragma once
// What a revive gives the stack back. Below the target power (80 % of the
// level's win power) a stack of fewer than ten bombs is topped up to ten and
// the level is raised by |target / bombs - level|, truncated toward zero.

class ReviveRefill {
 public:
  ReviveRefill() = delete;

  // The bombs a stack below the target power is topped up to.
  static constexpr int kMinBombs = 10;

  // 80 % of the win power, in single precision.
  static float TargetPower(float winPower) { return winPower * 80 / 100; }
  // The bombs added to a stack of `bombs` below the target: up to kMinBombs.
  static int BombsAdded(int bombs) { return bombs < kMinBombs ? kMinBombs - bombs : 0; }
  // The levels added to a stack of `bombs` (after the top-up) at `level`:
  // |target / bombs - level| truncated; saturating, 0 for no bombs.
  static int LevelsAdded(float target, int bombs, int level);
};
