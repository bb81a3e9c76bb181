#pragma once
// Turns the engine's log on or off for the whole app when it is created.

#include "engine/core/Behaviour.h"

class DebugSwitch : public eng::Behaviour {
 public:
  bool enableDebugInEditor = true;

  void Awake() override;
};
