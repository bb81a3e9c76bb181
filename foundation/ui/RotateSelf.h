#pragma once
// Spins a UI image about its z axis at a constant speed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class RotateSelf : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> imageToRotate;
  float rotationSpeed = 60;  // degrees per second

  void Update() override;
};
