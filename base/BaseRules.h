#pragma once
// The player base's arithmetic: what a building costs, how a throw fills it,
// how the bricks per throw and the boost grow, and which environment and
// segments follow. Plain inputs and outputs, so the screen and the tests call
// the same rules.

#include <vector>

struct BaseRules {
  struct Cost {
    int cost = 0;       // bricks the building at that level needs
    int stepValue = 0;  // the running step value afterwards
    int steps = 0;      // terms of the sum (the pattern's entry)
  };
  // The cost of the building at `level` (an index into `pattern`; levels past
  // its end reuse the last entry) from the running step value S: the sum of
  // S + 15 i for i = 1..n. An empty pattern or n < 1 costs 0 and keeps S.
  static Cost BuildingCost(const std::vector<int>& pattern, int level, int stepValue);

  // Bricks per throw and health per arrival over successive buildings:
  // 1 becomes 2, any other value grows by 2.
  static int StepUp(int value);
  // The boost percent after a completed building: 0 becomes 1, else + 2.
  static int NextBoost(int boost);

  struct Throw {
    int bricksLeft = 0;  // never negative
    int health = 0;      // bricks thrown into the building afterwards, at most its cost
    int refund = 0;      // what a throw beyond the cost gives back
    bool filled = false;
  };
  // One throw of `perThrow` bricks into a building holding `health` of
  // `cost`. The building is credited the full throw even when fewer bricks
  // were held.
  static Throw ThrowInto(int bricksHeld, int perThrow, int health, int cost);

  // The environment after `index` of `count`, back to 0 after the last.
  static int NextEnvironment(int index, int count);
  // How many segments a restart shows reached: the reached index, or all of
  // them when it stands on the last one. A stale index is kept within the
  // segments.
  static int RestoredSegments(int currentSegment, int segmentCount);
  // `value` within [0, count]: a stale preference never reaches past a list.
  static int ClampCount(int value, int count);
};
