/*
 * Turns a click on OK into OnClose; the alert does not hide itself then, but relies on the handler
 * PopupManager adds, whose Hide calls PopupClose to deactivate the object.
 */
#include "foundation/ui/Alert.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(Alert, PopupBase)
ENG_FIELDS(Alert, okButton)
ENG_METHODS(Alert, PopupClose, DisableOkButton)

void Alert::Start() {
  if (eng::Button* ok = okButton.get()) ok->onClick.AddListener(eng::Bind(this, &Alert::OkClicked));
}

void Alert::OkClicked() { OnClose.Invoke(); }

void Alert::PopupClose() { gameObject()->SetActive(false); }

void Alert::DisableOkButton(bool v) {
  if (eng::Button* ok = okButton.get()) ok->interactable = v;
}
