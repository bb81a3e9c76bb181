#pragma once
// An on/off switch: a click flips it; onValueChanged fires on every change
// made through set_isOn or a click.

#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;  // the check mark, shown while on
  UiEvent<bool> onValueChanged;

  void set_isOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;
};

}  // namespace eng
