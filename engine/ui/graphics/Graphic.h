#pragma once
// Something a canvas draws in its rectangle. With `raycastTarget` it catches
// the pointer, hiding whatever lies below it.

#include "engine/core/Behaviour.h"
#include "engine/math/color/Color.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color(1, 1, 1, 1);
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;
  // Colour with the alpha of every canvas group above and the state tint of
  // a button on this object, as drawn.
  Color drawnColor() const;
};

}  // namespace eng
