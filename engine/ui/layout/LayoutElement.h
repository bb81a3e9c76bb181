#pragma once
// Per-child layout settings: a child that ignores the layout keeps its own
// place; preferred sizes (-1: none) replace the child's own size. Enabling
// or disabling it marks the parent's layout; settings written at run time
// take effect with the next mark (LayoutRebuilder::MarkLayoutForRebuild).

#include "engine/core/Behaviour.h"

namespace eng {

class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
