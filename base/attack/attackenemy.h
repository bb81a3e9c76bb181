#pragma once
// A soldier on an attack level's target: walks from move point to move
// point while roaming, and falls as a ragdoll when its building is blasted.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/Rigidbody.h"

class attackenemy : public eng::Behaviour {
 public:
  static constexpr float kArrived = 0.1f;
  static constexpr float kBlastForce = 1000, kBlastRadius = 500, kUpwardImpulse = 90;

  eng::Ref<eng::Animator> enemyAnim;
  bool isRoaming = false;
  std::vector<eng::Ref<eng::Transform>> movePoints;
  eng::Ref<eng::Transform> target;
  int moveNo = 0;
  float moveSpeed = 3;
  float dis = 0;
  std::vector<eng::Ref<eng::Rigidbody>> rbs;  // the ragdoll

  void Start() override;
  void Update() override;
  // Stops walking and throws the ragdoll away from `position`.
  void Dead(eng::Vec3 position);

 private:
  // The move point at moveNo (none when the list has no such entry).
  eng::Transform* Point() const;
};
