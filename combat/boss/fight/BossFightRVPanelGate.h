#pragma once
// The boss fight's start gate: when the boss has appeared it either starts
// the fight at once (the seamless switch) or shows the start panel, and it
// hides the panel when told to.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class VoidSignalChannelSO;

class BossFightRVPanelGate : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> _panelRoot;
  eng::Ref<VoidSignalChannelSO> _bossAppearedSignal;
  eng::Ref<VoidSignalChannelSO> _startBossFightSignal;
  eng::Ref<VoidSignalChannelSO> _hideBossFIghtRvPanel;

  void OnEnable() override;
  void OnDisable() override;
  void HandleBossAppeared();
  void HideBossFIghtRvPanel();
};
