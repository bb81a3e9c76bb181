#pragma once
// An enemy bullet of a drone: it flies towards the player for `Range`
// seconds, then is put away for the drone to fire again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "run/obstacles/ObstacleSkillContext.h"

class Drones;

class ObsBullet : public eng::Behaviour {
 public:
  float moveSpeed = 5;
  float Range = 1;  // lifetime in seconds
  eng::Ref<Drones> DroneObj;
  ObstacleSkillContext _skill;

  void OnEnable() override;
  void Update() override;

  void SetSkillContext(const ObstacleSkillContext& context) { _skill = context; }
  void DisableObj();
  // The bullet hit the stack.
  void HurtPlane();
};
