/*
 * Registers the obstacle marker and its four context fields with reflection.
 */
#include "combat/skill/SkillObstacleMarker.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(SkillObstacleMarker, eng::Behaviour)
ENG_FIELDS(SkillObstacleMarker, Kind, Phase, RingIndex, SupportsAvoid)
