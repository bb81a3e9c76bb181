#pragma once
// Shows the boss fight's start button that the free-start switch asks for:
// the start without a video, or the start with one.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BossFightRVButtonsGate : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> _rVButtonGameObj;
  eng::Ref<eng::GameObject> _noRVButtonGameObj;

  void OnEnable() override;
};
