/*
 * set_isOn and OnEnable both write through SetIsOnWithoutNotify, so the graphic's enabled flag
 * follows isOn; only set_isOn raises the event.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/graphics/Graphic.h"

namespace eng {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  if (Graphic* g = graphic.get()) g->set_enabled(on);
}

void Toggle::set_isOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Raised last, so listeners already read the new isOn.
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) set_isOn(!isOn);
}

void Toggle::OnEnable() { SetIsOnWithoutNotify(isOn); }

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Toggle, eng::Selectable, "Toggle")
ENG_FIELDS(eng::Toggle, isOn, graphic, onValueChanged)
