#pragma once
// The fate of an obstacle: shot down by the player, run into by the stack,
// an enemy bullet that hit the plane, or left behind untouched.

#include "engine/core/reflect/Record.h"

enum class ObstacleOutcome { Destroyed = 0, Collision = 1, Shot = 2, Avoided = 3 };

ENG_ENUM(ObstacleOutcome, Destroyed, Collision, Shot, Avoided)
