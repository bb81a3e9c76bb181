/*
 * Turns a pointer click into onClick, checking that the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Reflection.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Button, eng::Selectable, "Button")
ENG_FIELDS(eng::Button, onClick)
