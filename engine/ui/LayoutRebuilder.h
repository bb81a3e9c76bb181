#pragma once
// Runs layouts: size fitters from the leaves up, then layout groups from the
// top down, so a group sees its children's final sizes and places children
// that are groups themselves before they arrange their own.

namespace eng {

class RectTransform;
class Transform;

struct LayoutRebuilder {
  // Rebuilds every layout at and under `rt` now.
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  // Rebuilds the layouts under `root` whose inputs changed since their last build.
  static void RebuildChanged(Transform* root);
};

}  // namespace eng
