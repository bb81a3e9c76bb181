#pragma once
// The start panel's button that starts the boss fight without a video: a click
// raises its signal.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"

class VoidSignalChannelSO;

class StartBossFightNoRVButton : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> _button;
  eng::Ref<VoidSignalChannelSO> _startBossFighNoRV;

  void OnEnable() override;
  void OnDisable() override;
  void Click();
};
