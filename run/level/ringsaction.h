#pragma once
// One row of gates in a level record, with its optional obstacles.

#include <string>
#include <vector>

#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec2.h"
#include "run/level/ringvalues.h"

class ringsaction {
 public:
  struct SmallObs {
    int obsNo = 0;  // which obstacle template
    int obsCount = 1;
    float obsPos = 0;  // x position
    float radius = 1;
    float vertDis = 0;  // vertical spacing
  };
  struct Rocket {
    float rocketPos = 0;
  };
  struct Drone {
    bool isArmed = false;
    float dronePos = 0;
  };

  std::string name = "Rings";
  int spawnDistance = 60;  // forward gap to the next row (vertical in attack levels)
  int yDistance = 0;       // downward gap to the next row
  bool isAnim = false;
  bool isRev = false;
  bool isRotate = false;
  bool upRing = false;  // top-down row for the falling stack
  std::vector<ringvalues> count;
  bool isObs = false;
  SmallObs smallObs;
  bool isRocket = false;
  Rocket rocket;
  bool isDrones = false;
  Drone drones;
  bool isMultiplier = false;
  eng::Vec2 MultiplierPos;
};

ENG_RECORD(ringsaction::SmallObs, obsNo, obsCount, obsPos, radius, vertDis)
ENG_RECORD(ringsaction::Rocket, rocketPos)
ENG_RECORD(ringsaction::Drone, isArmed, dronePos)
ENG_RECORD(ringsaction, name, spawnDistance, yDistance, isAnim, isRev, isRotate, upRing, count, isObs, smallObs,
           isRocket, rocket, isDrones, drones, isMultiplier, MultiplierPos)
