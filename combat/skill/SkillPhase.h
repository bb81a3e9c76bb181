#pragma once
// The phase of the run that a gate row or an obstacle contact belongs to.

enum class SkillPhase { Flight = 0, BombDrop = 1 };
