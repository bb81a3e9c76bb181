/*
 * Passes a button click on as a signal, so the button needs no knowledge of the boss.
 */
#include "combat/boss/fight/StartBossFightNoRVButton.h"

#include "engine/scene/Reflection.h"
#include "foundation/events/VoidSignalChannelSO.h"

ENG_COMPONENT(StartBossFightNoRVButton, eng::Behaviour)
ENG_FIELDS(StartBossFightNoRVButton, _button, _startBossFighNoRV)
ENG_METHODS(StartBossFightNoRVButton, Click)

void StartBossFightNoRVButton::OnEnable() {
  if (_button) _button->onClick.AddListener(eng::Bind(this, &StartBossFightNoRVButton::Click));
}

// Removes the listener that OnEnable added, so that repeated enabling does not make one click
// raise the signal several times.
void StartBossFightNoRVButton::OnDisable() {
  if (_button) _button->onClick.RemoveListener(eng::Bind(this, &StartBossFightNoRVButton::Click));
}

void StartBossFightNoRVButton::Click() {
  if (_startBossFighNoRV) _startBossFighNoRV->Raise();
}
