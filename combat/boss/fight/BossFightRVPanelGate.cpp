/*
 * Listens to two signals while enabled. The appeared signal leads either straight to the start
 * signal or to the open panel, and the hide signal closes the panel again.
 */
#include "combat/boss/fight/BossFightRVPanelGate.h"

#include "engine/scene/Reflection.h"
#include "foundation/events/VoidSignalChannelSO.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(BossFightRVPanelGate, eng::Behaviour)
ENG_FIELDS(BossFightRVPanelGate, _panelRoot, _bossAppearedSignal, _startBossFightSignal, _hideBossFIghtRvPanel)
ENG_METHODS(BossFightRVPanelGate, HandleBossAppeared, HideBossFIghtRvPanel)

void BossFightRVPanelGate::OnEnable() {
  if (_bossAppearedSignal) _bossAppearedSignal->OnRaise.Add(eng::Bind(this, &BossFightRVPanelGate::HandleBossAppeared));
  if (_hideBossFIghtRvPanel)
    _hideBossFIghtRvPanel->OnRaise.Add(eng::Bind(this, &BossFightRVPanelGate::HideBossFIghtRvPanel));
}

// Mirrors OnEnable: each binding names the same object and method as the one added, so a handler
// added there needs its removal here.
void BossFightRVPanelGate::OnDisable() {
  if (_bossAppearedSignal)
    _bossAppearedSignal->OnRaise.Remove(eng::Bind(this, &BossFightRVPanelGate::HandleBossAppeared));
  if (_hideBossFIghtRvPanel)
    _hideBossFIghtRvPanel->OnRaise.Remove(eng::Bind(this, &BossFightRVPanelGate::HideBossFIghtRvPanel));
}

void BossFightRVPanelGate::HandleBossAppeared() {
  const ABmanager* ab = ABmanager::Instance.get();
  // A missing ABmanager counts as the switch being off, so the panel is shown.
  if (ab && ab->bossFightNoRVSeamless()) {
    // Hidden before the signal is raised, so listeners that start the fight find the panel already
    // gone.
    if (_panelRoot) _panelRoot->SetActive(false);
    if (_startBossFightSignal) _startBossFightSignal->Raise();
    return;
  }
  // The panel's button holder picks its button when it is enabled.
  if (_panelRoot) _panelRoot->SetActive(true);
}

void BossFightRVPanelGate::HideBossFIghtRvPanel() {
  if (_panelRoot) _panelRoot->SetActive(false);
}
