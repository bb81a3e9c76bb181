#pragma once
// Runs layouts: size fitters from the leaves up, then layout groups from the
// top down, so a group sees its children's final sizes and places children
// that are groups themselves before they arrange their own.

#include <vector>

namespace eng {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
class Transform;

struct LayoutRebuilder {
  // Rebuilds every layout at and under `rt` now.
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  // Rebuilds the layouts under `root` whose inputs changed since their last build.
  static void RebuildChanged(Transform* root);
  // The same for the enabled groups and fitters of an active subtree, found
  // in hierarchy order by a walk that was made anyway (the canvas update).
  static void RebuildChanged(const std::vector<LayoutGroup*>& groups, const std::vector<ContentSizeFitter*>& fitters);
};

}  // namespace eng
