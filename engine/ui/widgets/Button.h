#pragma once
// A button: onClick fires when a press is released over it while it is
// interactable. While it cannot be pressed, the graphic on its own object is
// drawn tinted by `disabledColor`.

#include "engine/math/color/Color.h"
#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.502f);

  // White while the button takes presses (or is switched off as a
  // component), else `disabledColor`.
  Color StateTint() const;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace eng
