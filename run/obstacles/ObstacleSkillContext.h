#pragma once
// The skill context a flight obstacle keeps: the tracker, phase and index of
// the row it stands on. Every report an obstacle makes to the skill tracker
// (its registration, its fate, forgetting it) goes through here, and none is
// made without a tracker.

#include "combat/skill/ObstacleKind.h"
#include "combat/skill/SkillPhase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SkillLayerRuntimeTracker;
class ringsParent;

class ObstacleSkillContext {
 public:
  eng::Ref<SkillLayerRuntimeTracker> tracker;
  SkillPhase phase = SkillPhase::Flight;
  int ringIndex = -1;
  bool isSet = false;

  // The context of a row; an unset context without a row.
  static ObstacleSkillContext OfRow(const ringsParent* row);
  // This context when set, else that of the nearest row above `obstacle`.
  ObstacleSkillContext Resolved(const eng::Component* obstacle) const;

  void Register(eng::GameObject* obstacle, ObstacleKind kind, bool supportsAvoid) const;
  void RegisterEnemyBullet(eng::GameObject* enemyBullet) const;
  void Clear(eng::GameObject* obstacle) const;
  void Destroyed(eng::GameObject* obstacle, ObstacleKind kind) const;
  void Collision(eng::GameObject* obstacle, ObstacleKind kind) const;
};
