/*
 * Turns a pointer click on a button that is shown but not interactable into a call of the callback
 * stored by Init, looking the button up on the same object at the first click if none is set.
 */
#include "progression/upgradestats/ui/DisabledButtonClickCatcher.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(DisabledButtonClickCatcher, eng::Behaviour)
ENG_FIELDS(DisabledButtonClickCatcher, _button)

void DisabledButtonClickCatcher::Init(std::function<void()> onDisabledClick) {
  _onDisabledClick = std::move(onDisabledClick);
}

void DisabledButtonClickCatcher::OnPointerClick(const eng::PointerEventData&) {
  if (!_button) _button = gameObject()->GetComponent<eng::Button>();
  const eng::Button* button = _button.get();
  if (!button || !button->gameObject()->activeInHierarchy() || button->interactable) return;
  if (_onDisabledClick) _onDisabledClick();
}
