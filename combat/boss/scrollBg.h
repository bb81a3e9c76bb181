#pragma once
// Scrolls a boss level's background past the plane and puts it back at its
// start when it reaches the collider tagged "BgCollider".

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

class scrollBg : public eng::Behaviour {
 public:
  float speed = 10;
  bool isCam = false;  // moves along dir in world space, else along its forward axis
  eng::Vec3 dir;
  eng::Ref<eng::Transform> startPos;

  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
};
