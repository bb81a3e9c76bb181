#pragma once
// Clips what the objects below it draw to this object's rectangle. With
// `showMaskGraphic` off, the graphic on the mask's own object is not drawn.
// Drawing only: the pointer is not clipped.

#include "engine/core/Behaviour.h"

namespace eng {

class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
};

}  // namespace eng
