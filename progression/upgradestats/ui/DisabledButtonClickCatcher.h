#pragma once
// Sits on a button and reports a click on it while the button is shown but
// not interactable, so that a tap on a disabled button can answer with
// feedback. Clicks on an interactable button are left to the button.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/PointerEvents.h"

class DisabledButtonClickCatcher : public eng::Behaviour, public eng::IPointerClickHandler {
 public:
  eng::Ref<eng::Button> _button;  // the button on the same object, found when not set

  void Init(std::function<void()> onDisabledClick);
  void OnPointerClick(const eng::PointerEventData& e) override;

 private:
  std::function<void()> _onDisabledClick;
};
