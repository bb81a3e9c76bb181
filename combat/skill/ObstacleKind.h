#pragma once
// What kind of obstacle an obstacle record of the skill score is.

#include "engine/core/reflect/Record.h"

enum class ObstacleKind { Unknown = 0, Obs = 1, BigObs = 2, Drone = 3, Rocket = 4, Addon = 5, EnemyBullet = 6 };

ENG_ENUM(ObstacleKind, Unknown, Obs, BigObs, Drone, Rocket, Addon, EnemyBullet)
