#pragma once
// Per-child layout settings: a child that ignores the layout keeps its own
// place; preferred sizes (-1: none) replace the child's own size.

#include "engine/core/Behaviour.h"

namespace eng {

class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace eng
