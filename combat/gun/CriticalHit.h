#pragma once
// The critical-hit rule shared by the plane's gun (and the drones it hits)
// and the end phase's missiles: a whole roll from 0 to 99 against a chance in
// percent. The hit is critical when the chance is at least the roll, so a
// chance of 0 still hits critically on a roll of 0 and a chance of 99 or more
// always does.

class CriticalHit {
 public:
  CriticalHit() = delete;

  // The roll a hit draws: a whole number in [0, 100).
  static constexpr int kRollEnd = 100;

  static bool IsCritical(float chancePercent, int roll) { return chancePercent >= static_cast<float>(roll); }
};
