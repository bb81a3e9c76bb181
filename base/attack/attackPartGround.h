#pragma once
// The ground under an attack level's target. A bomb that lands on it is
// queued for its blast by every building within 2 units (or on its own when
// none stands near), then falls off the stack and shrinks away.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

class AttackEndPart;

class attackPartGround : public eng::Behaviour {
 public:
  static constexpr float kReach = 2;
  eng::Ref<AttackEndPart> aEp;
  eng::LayerMask Layer;  // the buildings' layers

  void OnTriggerEnter(eng::Collider* other) override;
  void BombLanded(eng::GameObject* bomb);
};
