#pragma once
// The boot scene's only component: it replaces the boot scene with
// "MainMenu" as soon as it is created.

#include "engine/core/Behaviour.h"

class LoadScene : public eng::Behaviour {
 public:
  void Awake() override;
};
