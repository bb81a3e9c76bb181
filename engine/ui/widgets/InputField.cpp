/*
 * Edits a string one byte at a time: typed text is split into backspaces, line ends and characters
 * to append, and listeners hear of a change once the string holds it.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/scene/Reflection.h"

namespace eng {

void InputField::set_text(std::string t) {
  if (t == text) return;
  text = std::move(t);
  onValueChanged.Invoke(text);
}

bool InputField::Append(char c) {
  if (!IsInteractable() || c == '\0') return false;
  if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return false;
  // Runs after the limit check, so a validator is asked only about characters that would fit; its
  // replacement is not validated again.
  if (onValidateInput) c = onValidateInput(text, static_cast<int>(text.size()), c);
  if (c == '\0') return false;
  text.push_back(c);
  onValueChanged.Invoke(text);
  return true;
}

void InputField::ProcessText(std::string_view typed) {
  for (char c : typed) {
    if (c == '\b') {
      if (!text.empty() && IsInteractable()) {
        text.pop_back();
        onValueChanged.Invoke(text);
      }
    } else if (c == '\n' || c == '\r') {
      onEndEdit.Invoke(text);
    } else {
      Append(c);
    }
  }
}

void InputField::OnPointerClick(const PointerEventData&) {}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::InputField, eng::Selectable, "InputField")
ENG_FIELDS(eng::InputField, text, characterLimit, onValueChanged, onEndEdit)
