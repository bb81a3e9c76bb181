#pragma once
// Runs layouts: size fitters from the leaves up, then layout groups from the
// top down, so a group sees its children's final sizes and places children
// that are groups themselves before they arrange their own. The canvas
// update runs only the enabled groups and fitters that were marked since
// (or whose settings changed), below an active root canvas.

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

  // Marks the layouts that read `rt`: the group and fitter on its object and
  // those on its parent.
  static void MarkLayoutForRebuild(const RectTransform* rt);
  // Marks the group and fitter on `parent`: its children changed.
  static void MarkChildrenChanged(const Transform* parent);
  // The canvas update's pass: the marked layouts below active root canvases.
  static void RebuildMarked();

  // The enabled groups and fitters, kept by their OnEnable and OnDisable.
  static void Register(LayoutGroup* g);
  static void Unregister(LayoutGroup* g);
  static void Register(ContentSizeFitter* f);
  static void Unregister(ContentSizeFitter* f);
};

}  // namespace eng
