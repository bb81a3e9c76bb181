#pragma once
// Shows what is typed into a text field of the developer panel in a text
// beside it, or a hint while the field is empty.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/graphics/Text.h"

class DebugFieldText : public eng::Behaviour {
 public:
  eng::Ref<eng::InputField> field;
  eng::Ref<eng::Text> shown;
  std::string hint;

  void Update() override;
};
