/*
 * Turns a click into the _startBossFighRV signal, leaving what follows to the signal's listeners.
 */
#include "combat/boss/fight/StartBossFightRVButton.h"

#include "engine/scene/Reflection.h"
#include "foundation/events/VoidSignalChannelSO.h"

ENG_COMPONENT(StartBossFightRVButton, eng::Behaviour)
ENG_FIELDS(StartBossFightRVButton, _button, _startBossFighRV)
ENG_METHODS(StartBossFightRVButton, Click)

void StartBossFightRVButton::OnEnable() {
  if (_button) _button->onClick.AddListener(eng::Bind(this, &StartBossFightRVButton::Click));
}

// Pairs with OnEnable: without the removal, each further enable would add another listener and one
// click would raise the signal repeatedly.
void StartBossFightRVButton::OnDisable() {
  if (_button) _button->onClick.RemoveListener(eng::Bind(this, &StartBossFightRVButton::Click));
}

void StartBossFightRVButton::Click() {
  if (_startBossFighRV) _startBossFighRV->Raise();
}
