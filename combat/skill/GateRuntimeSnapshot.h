#pragma once
// One gate option as the skill layer sees it: taken from a live gate (with
// the values and steps it has now) or built from a level record's row.

#include <string>

#include "combat/skill/SkillPhase.h"
#include "run/level/ringvalues.h"

struct GateRuntimeSnapshot {
  int GateInstanceId = 0;
  std::string GateName;
  int RingIndex = -1;  // index of the gate row in the level record
  SkillPhase Phase = SkillPhase::Flight;
  ringvalues::action Action = ringvalues::action::add;
  ringvalues::Func Variation = ringvalues::Func::Levels;
  int RawValue = 0;             // operand of an add or sub gate
  int AppliedAddValue = 0;      // the add operand with the base-level multiplier
  float RawExtraValue = 1;      // factor of a multiply or divide gate
  float AppliedExtraValue = 1;  // the factor as applied (multiplier, one decimal)
  int UpgradeCount = 0;         // steps made by shooting the gate
  bool IsRv = false;

  bool IsPositiveAction() const { return Action == ringvalues::action::add || Action == ringvalues::action::multiply; }
  bool IsNegativeAction() const { return Action == ringvalues::action::sub || Action == ringvalues::action::divide; }
};
