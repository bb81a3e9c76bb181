#pragma once
// How a gate choice compares with the best choice the simulation predicts.

#include "engine/core/reflect/Record.h"

enum class GateDecisionKind { Neutral = 0, Good = 1, Best = 2, Negative = 3, SkippedByRv = 4 };

ENG_ENUM(GateDecisionKind, Neutral, Good, Best, Negative, SkippedByRv)
