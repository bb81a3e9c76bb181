#pragma once
// The debug lock's password panel: the check button compares the typed text
// with the password setting, the close button gives up; either way the
// panel hides, the field is cleared and the lock hears the outcome. The
// field's text is shown only as one dot per character.

#include <functional>
#include <string>

#include "devtools/DebugModeSecurityInformationSo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/graphics/Text.h"

namespace DebugModeSecurity {

class PasswordCodeSecurity : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> _pinCodeGraphics;
  eng::Ref<eng::Button> _checkPasswordButton, _closeButton;
  eng::Ref<eng::InputField> _passwordInputField;
  eng::Ref<eng::Text> _maskText;  // shows the typed length as dots
  eng::Ref<DebugModeSecurityInformationSo> _debugModeSecurityInformation;

  // Keeps the asset and the callback and binds the two buttons.
  void Initialize(DebugModeSecurityInformationSo* information, std::function<void(bool)> onPasswordPassed);
  void SetActiveState(bool isActive);
  void ValidatePasswordButtonPressed();
  void OnCloseButtonPressed();
  void Update() override;

 private:
  void ClearField();
  std::function<void(bool)> _onPasswordPassed;
};

}  // namespace DebugModeSecurity
