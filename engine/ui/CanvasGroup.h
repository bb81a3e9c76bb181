#pragma once
// Settings shared by a UI subtree: its alpha (drawing only), whether its
// selectables react, and whether its graphics catch the pointer.

#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Every group on `go` and its parents allows interaction / raycasts.
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace eng
