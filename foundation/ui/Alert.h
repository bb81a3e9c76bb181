#pragma once
// A simple top-layer alert with an OK button; OK raises OnClose.

#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/ui/PopupBase.h"

class Alert : public PopupBase {
 public:
  eng::Ref<eng::Button> okButton;

  void Start() override;
  void PopupClose() override;
  // Sets whether OK can be pressed.
  void DisableOkButton(bool v);

 private:
  void OkClicked();
};
