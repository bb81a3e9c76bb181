#pragma once
// Base of the widgets the pointer operates. A selectable reacts only while
// it is interactable, enabled on an active object, and every canvas group
// above it is interactable.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class Graphic;
class RectTransform;

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  RectTransform* rectTransform() const;
};

}  // namespace eng
