#pragma once
// What an obstacle of the course costs the bomb stack that runs into it, by
// the obstacle's tag: the bombs lost, whether the plane takes a hit (never in
// the bomb phase), what the skill score records, and whether the gun's drone
// health bar goes with it. The stack's contact handler plays the effects.
//
//   tag            bombs  plane hit (flight)  skill record
//   "obs"            1         yes            collision, Obs
//   "bigobs"         3         no             collision, BigObs
//   "Drones"         1         yes, bar gone  collision, Drone
//   "enemybullet"    1         yes            shot, EnemyBullet
//   "Rocket"         1         yes            collision, Rocket

#include <optional>
#include <string_view>

#include "combat/skill/ObstacleKind.h"
#include "combat/skill/ObstacleOutcome.h"

struct ObstacleCost {
  ObstacleKind kind = ObstacleKind::Unknown;
  ObstacleOutcome outcome = ObstacleOutcome::Collision;
  int bombsLost = 0;
  bool hitsPlane = false;      // one hit on the plane's health
  bool hidesDroneBar = false;  // the gun's drone health bar is hidden

  // A bump against a gate's add-on costs one bomb.
  static constexpr int kBumpBombs = 1;

  // The cost of running into an object tagged `tag` (tags compare exactly);
  // none for a tag that is not one of the stack's obstacles (gates, add-ons,
  // the ground, end zones, "Untagged").
  static std::optional<ObstacleCost> ForTag(std::string_view tag, bool bombPhase);
  // Whether an enemy bullet that hit the stack also takes the drone that
  // fired it: in flight, when it left no bomb or the plane is destroyed, so
  // that a revive does not start in the line of its fire.
  static bool TakesFiringDrone(bool bombPhase, int bombsLeft, bool stackDead);
};
