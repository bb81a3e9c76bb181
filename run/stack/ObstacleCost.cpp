/*
 * Maps an obstacle's tag and the current phase to its cost, without keeping any state.
 */
#include "run/stack/ObstacleCost.h"

std::optional<ObstacleCost> ObstacleCost::ForTag(std::string_view tag, bool bombPhase) {
  // Fills the last two fields, hitsPlane and hidesDroneBar: in the bomb phase a drone still costs
  // one bomb but sets neither.
  const bool flight = !bombPhase;
  if (tag == "obs") return ObstacleCost{ObstacleKind::Obs, ObstacleOutcome::Collision, 1, flight, false};
  if (tag == "bigobs") return ObstacleCost{ObstacleKind::BigObs, ObstacleOutcome::Collision, 3, false, false};
  if (tag == "Drones") return ObstacleCost{ObstacleKind::Drone, ObstacleOutcome::Collision, 1, flight, flight};
  if (tag == "enemybullet") return ObstacleCost{ObstacleKind::EnemyBullet, ObstacleOutcome::Shot, 1, flight, false};
  if (tag == "Rocket") return ObstacleCost{ObstacleKind::Rocket, ObstacleOutcome::Collision, 1, flight, false};
  return std::nullopt;
}

bool ObstacleCost::TakesFiringDrone(bool bombPhase, int bombsLeft, bool stackDead) {
  return !bombPhase && (bombsLeft <= 0 || stackDead);
}
