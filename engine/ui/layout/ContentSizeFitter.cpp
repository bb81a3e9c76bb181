/*
 * Resizes a rectangle to the size its layout group prefers and remembers whether that is still to
 * be done. While enabled it is registered with the layout rebuilder; TakeDue consumes the pending
 * request and Fit carries it out.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace eng {

bool ContentSizeFitter::Fit() {
  auto* group = GetComponent<LayoutGroup>();
  auto* rt = GetComponent<RectTransform>();
  if (!group || !rt || !group->enabled()) return false;
  Vec2 pref = group->PreferredSize();
  // Kept so that setting a size the rectangle already has reports no change.
  Rect before = rt->rect();
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
  return !(rt->rect() == before);
}

bool ContentSizeFitter::TakeDue() {
  // The modes are public fields that can be written without notice, so they are compared with
  // those seen last time.
  const bool modes = horizontalFit != lastHorizontal_ || verticalFit != lastVertical_;
  lastHorizontal_ = horizontalFit;
  lastVertical_ = verticalFit;
  const bool due = due_ || modes;
  due_ = false;
  return due;
}

void ContentSizeFitter::OnEnable() {
  due_ = true;
  LayoutRebuilder::Register(this);
}

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

}  // namespace eng

ENG_COMPONENT_NAMED(eng::ContentSizeFitter, eng::Behaviour, "ContentSizeFitter")
ENG_FIELDS(eng::ContentSizeFitter, horizontalFit, verticalFit)
