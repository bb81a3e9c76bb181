#pragma once
// Lets a button play a medium haptic through the scene's haptics manager.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/audio/VibrationManager.h"

class VibrateScript : public eng::Behaviour {
 public:
  eng::Ref<VibrationManager> vM;

  void Start() override;
  void Vibrate();
};
