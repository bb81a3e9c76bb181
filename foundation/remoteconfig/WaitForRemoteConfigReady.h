#pragma once
// Loads the demo's main scene in the background once remote values are ready.
// It listens from its creation on and never stops listening, so each ready
// event asks for the load again.

#include "engine/core/Behaviour.h"

class WaitForRemoteConfigReady : public eng::Behaviour {
 public:
  void Awake() override;
  void LoadMainGameScene();
};
