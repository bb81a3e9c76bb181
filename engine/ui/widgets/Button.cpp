/*
 * Fires onClick only for clicks that arrive while the button is interactable, and picks a tint
 * from the canvas-group state, worked out afresh on each call.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

Color Button::StateTint() const {
  if (!enabled() || (interactable && CanvasGroup::AllowsInteraction(gameObject()))) return Color(1, 1, 1, 1);
  return disabledColor;
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Button, eng::Selectable, "Button")
ENG_FIELDS(eng::Button, onClick, disabledColor)
