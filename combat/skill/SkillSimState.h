#pragma once
// The bomb stack and gun values that the gate simulation changes: a small
// value record, copied at every step of a search and never shared.

#include "run/level/GateArithmetic.h"

struct SkillSimState {
  int CurrentLevel = 0;  // the stack's level: power per bomb
  int SpawnCount = 0;    // bombs
  int FireRateLevel = 0;
  int FireRangeLevel = 0;
  int FirePowerDamage = 0;
  int RocketStartPower = 0;
  bool ProgSet = false;

  // The stack's power as the live stack computes it (saturating at the int
  // range), as a float.
  float ComputePower() const {
    return static_cast<float>(GateArithmetic::StackPower(CurrentLevel, SpawnCount, RocketStartPower, ProgSet));
  }

  bool operator==(const SkillSimState&) const = default;
};
