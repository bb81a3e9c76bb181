#pragma once
// Shows its object shortly after the level starts and steps aside.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class enmeyspawngate : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> activeObject;

  void Start() override { Invoke("Action", 0.3f); }
  void Action();
};
