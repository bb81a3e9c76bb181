/*
 * Runs the password panel from button press to outcome. Initialize must come first, as it binds
 * the buttons and stores the callback that reports the result. Both buttons hide the panel through
 * SetActiveState, which also clears the field, and then call back; Update keeps the dots in step
 * with the typed text.
 */
#include "devtools/PasswordCodeSecurity.h"

#include <utility>

#include "devtools/DebugPasswordSetting.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(DebugModeSecurity::PasswordCodeSecurity, eng::Behaviour, "PasswordCodeSecurity")
ENG_FIELDS(DebugModeSecurity::PasswordCodeSecurity, _pinCodeGraphics, _checkPasswordButton, _closeButton,
           _passwordInputField, _maskText, _debugModeSecurityInformation)

namespace DebugModeSecurity {

void PasswordCodeSecurity::Initialize(DebugModeSecurityInformationSo* information,
                                      std::function<void(bool)> onPasswordPassed) {
  _debugModeSecurityInformation = information;
  _onPasswordPassed = std::move(onPasswordPassed);
  if (eng::Button* check = _checkPasswordButton.get())
    check->onClick.AddListener(eng::Bind(this, &PasswordCodeSecurity::ValidatePasswordButtonPressed));
  if (eng::Button* close = _closeButton.get())
    close->onClick.AddListener(eng::Bind(this, &PasswordCodeSecurity::OnCloseButtonPressed));
}

void PasswordCodeSecurity::SetActiveState(bool isActive) {
  // Cleared on showing as well as on hiding, so no earlier text is left when the panel opens.
  ClearField();
  if (eng::GameObject* panel = _pinCodeGraphics.get()) panel->SetActive(isActive);
}

void PasswordCodeSecurity::ClearField() {
  if (eng::InputField* field = _passwordInputField.get()) field->text.clear();
  if (eng::Text* mask = _maskText.get()) mask->text.clear();
}

void PasswordCodeSecurity::ValidatePasswordButtonPressed() {
  bool passed = false;
  if (const DebugModeSecurityInformationSo* info = _debugModeSecurityInformation.get()) {
    const eng::InputField* field = _passwordInputField.get();
    // The comparison must run before SetActiveState below, which empties the field. The password
    // is resolved at each press, and a missing asset or field counts as not passed.
    passed = field && DebugPasswordSetting::Matches(field->text, DebugPasswordSetting::Resolve(info->Password()));
  }
  SetActiveState(false);
  // Called last, when the panel is already hidden and cleared, so the callback may show it again.
  if (_onPasswordPassed) _onPasswordPassed(passed);
}

void PasswordCodeSecurity::OnCloseButtonPressed() {
  SetActiveState(false);
  if (_onPasswordPassed) _onPasswordPassed(false);
}

void PasswordCodeSecurity::Update() {
  eng::Text* mask = _maskText.get();
  const eng::InputField* field = _passwordInputField.get();
  // The dot takes three bytes in UTF-8, so 4 typed bytes need a mask of 12. The mask is rebuilt
  // only when the lengths disagree.
  if (mask && field && mask->text.size() != field->text.size() * 3) {
    mask->text.clear();
    for (std::size_t i = 0; i < field->text.size(); ++i) mask->text += "\xE2\x80\xA2";  // a dot per character
  }
}

}  // namespace DebugModeSecurity
