#pragma once
// The skill context of one registered obstacle: its kind, phase and row, and
// whether leaving it behind counts as avoiding it. The object carrying the
// marker is the obstacle the skill score knows.

#include "combat/skill/ObstacleKind.h"
#include "combat/skill/SkillPhase.h"
#include "engine/core/Behaviour.h"

class SkillObstacleMarker : public eng::Behaviour {
 public:
  ObstacleKind Kind = ObstacleKind::Unknown;
  SkillPhase Phase = SkillPhase::Flight;
  int RingIndex = -1;
  bool SupportsAvoid = true;

  void SetContext(ObstacleKind kind, SkillPhase phase, int ringIndex, bool supportsAvoid) {
    Kind = kind;
    Phase = phase;
    RingIndex = ringIndex;
    SupportsAvoid = supportsAvoid;
  }
};
