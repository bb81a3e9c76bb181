#pragma once
// One gate of a row in a level record: its operation, what it changes and
// its operands.

#include "engine/core/reflect/Record.h"

class ringvalues {
 public:
  enum class action { add = 0, sub = 1, multiply = 2, divide = 3 };
  // What the gate changes: bomb power level, bomb count, gun fire rate, gun
  // fire power, fuel.
  enum class Func { Levels = 0, Count = 1, FireRate = 2, FirePower = 3, Fuel = 4 };
  // The barrier add-on's kind.
  enum class add { wood = 0, gate = 1 };

  action Action = action::add;
  Func variations = Func::Levels;
  int Value = 0;       // operand (add, sub) or the whole part of the factor
  int NoAdsValue = 0;  // operand of a video gate when no video is ready
  float DeciVal = 0;   // fractional part of a multiply gate's factor
  float SingleRingPos = 0;
  bool isRV = false;
  bool isAddon = false;
  add addOns = add::wood;
  int addonHealth = 3;
};

ENG_ENUM(ringvalues::action, add, sub, multiply, divide)
ENG_ENUM(ringvalues::Func, Levels, Count, FireRate, FirePower, Fuel)
ENG_ENUM(ringvalues::add, wood, gate)
ENG_RECORD(ringvalues, Action, variations, Value, NoAdsValue, DeciVal, SingleRingPos, isRV, isAddon, addOns,
           addonHealth)
