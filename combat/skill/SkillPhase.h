#pragma once
// The phase of the run that a gate row or an obstacle contact belongs to.

#include "engine/core/reflect/Record.h"

enum class SkillPhase { Flight = 0, BombDrop = 1 };

ENG_ENUM(SkillPhase, Flight, BombDrop)
