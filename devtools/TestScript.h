#pragma once
// A developer's check that a scene object starts: logs one line when it does.

#include "engine/core/Behaviour.h"

class TestScript : public eng::Behaviour {
 public:
  void Start() override;
};
