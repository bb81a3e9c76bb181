#pragma once
// A text field. Each typed character passes onValidateInput(current text,
// index, character); a returned '\0' drops it, any other character is
// inserted instead. onValueChanged fires after each accepted change,
// onEndEdit when the edit ends ('\n'). A press selects the field so that the
// event system's typed text reaches it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace eng {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  std::function<char(const std::string& text, int index, char added)> onValidateInput;

  // Sets the text and notifies when it changed.
  void set_text(std::string t);
  // Appends one character through validation; true when it was accepted.
  bool Append(char c);
  void ProcessText(std::string_view typed);

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace eng
